#pragma once

#include <QString>
#include <QStringList>

// The puzzle file named on the command line (arguments without the
// program's own name): the last argument that is none of the language
// options (/lang:, /ini:, /portable, also with "-" and shortened) and names
// an existing file other than a folder, as an absolute name. Whether the
// file can be read, and is a regular one, is Load's to find out. Other arguments are ignored;
// empty when none names a file.
QString puzzleFileArgument(const QStringList &arguments);
