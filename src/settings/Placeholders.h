#pragma once

#include <QString>

// Replaces the folder placeholders of a /ini: path ("%perspath%",
// "%appdata%" and the others, in any case) by their values on this system,
// in two passes. Folder values carry no trailing "/"; a value that cannot be
// determined is the empty text; unknown placeholders stay as they are.
QString ExpandPlaceholders(const QString &path);
