#pragma once

#include <QChar>
#include <QString>

// The separator of folders in a path on this platform.
inline constexpr QChar PathDelimiter = u'/';

// A path shortened for display to about maxLength characters: the folder
// names before the file name are replaced by "..." from the file name's end
// leftwards until the text has at most maxLength characters. A path shorter
// than maxLength is returned unchanged; when no folder can be dropped far
// enough, the result is "..." and the path's last maxLength - 2 characters.
QString ShortenPath(const QString &path, int maxLength);

// The name without its extension: the text from the last "." to the end,
// when that "." comes after the last path delimiter. ".profile" becomes "".
QString StripExtension(const QString &name);

// A full file name from a folder, a name and an extension (with or without
// its leading "."). The extension is added only to a name that holds no "."
// at all; a name holding ":" or starting with the delimiter, or an empty
// path, gives the name alone.
QString MakeFileName(const QString &path, const QString &name, const QString &extension);
