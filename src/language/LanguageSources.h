#pragma once

#include <QString>
#include <QStringList>

// Where a choice of language can come from, without any state: the command
// line, the place of the language file, the stored language number and the
// environment. LangUtils.h makes the choice from them.

// What the command line says about the language and the language file.
struct CommandLineChoice
{
    // At most two characters; empty when no language was given.
    QString language;
    // The /ini: path after placeholder expansion, or the program folder set
    // by /portable; empty when neither was given.
    QString iniPath;
    bool portable = false;
};

// Parses the arguments (without the program's own name). Options start
// with "/" or "-"; their names match case-insensitively any beginning of
// "lang" (with ":" and a value), "ini" (with ":" and a value) and
// "portable" (no value), tried in that order. Other arguments are ignored.
// Backslashes in an /ini: path count as folder separators.
CommandLineChoice parseCommandLine(const QStringList &arguments, const QString &programFolder);

// Where the language file goes when the command line gave an /ini: path
// or /portable: path is that path, defaultFile the language file as it
// would be without them.
QString languageFileLocation(const QString &path, const QString &defaultFile, bool portable,
    const QString &programFolder, const QString &workingFolder);

// The two-letter code of a primary language number (0..1023); empty for a
// number that is not in the program's table.
QString LanguageIdToCode(int languageNumber);

// The user's interface language from the first of LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG that is set, by its two-letter part; empty when that
// language is not in the table.
QString UiLanguageCode();
