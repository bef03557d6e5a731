/*
 * Turns command-line arguments, a language number or the environment into a language code, and an
 * /ini: path into the place of the language file. parseCommandLine and isCommandLineOption both
 * classify through optionOf, so they agree on what an option is. One table serves the number
 * lookup and the check of the user's locale, so the environment can only yield a code listed
 * there.
 */
#include "language/LanguageSources.h"

#include "settings/Folders.h"
#include "settings/Placeholders.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace {

struct LanguageEntry
{
    int number;
    const char *code;
};

constexpr std::array<LanguageEntry, 27> LanguageTable{{
    {2, "bg"},
    {5, "cs"},
    {6, "da"},
    {7, "de"},
    {8, "el"},
    {9, "en"},
    {10, "es"},
    {11, "fi"},
    {12, "fr"},
    {14, "hu"},
    {16, "it"},
    {19, "nl"},
    {20, "no"},
    {21, "pl"},
    {22, "pt"},
    {24, "ro"},
    {25, "ru"},
    {26, "hr"},
    {27, "sk"},
    {28, "sq"},
    {29, "sv"},
    {31, "tr"},
    {34, "uk"},
    {36, "sl"},
    {37, "et"},
    {38, "lv"},
    {39, "lt"},
}};

// A name matches an option when it is the beginning of the option's full
// name, compared without regard to case; the empty name matches any.
bool matchesOption(const QString &name, const char *fullName)
{
    // The typed name must begin the full one, not the reverse: "l" and "LANG" match "lang",
    // "language" does not.
    return QString::fromLatin1(fullName).startsWith(name, Qt::CaseInsensitive);
}

QString joinPath(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString folderPart(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    // Keeps the root: "/my.ini" gives "/" instead of an empty folder. Without a slash the result
    // is empty.
    return slash < 0 ? QString() : path.left(std::max<qsizetype>(slash, 1));
}

QString namePart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString withConfigExtension(const QString &name)
{
    // Only the last extension is replaced: "a.b.ini" becomes "a.b.cfg".
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot < 0 ? name : name.left(dot)) + QLatin1String(".cfg");
}

} // namespace

namespace {

enum class OptionKind { None, Language, Ini, Portable };

// Which option argument is, and in value the text after its colon.
OptionKind optionOf(const QString &argument, QString &value)
{
    if (!argument.startsWith(u'/') && !argument.startsWith(u'-'))
        return OptionKind::None;
    const QString option = argument.mid(1);
    const qsizetype colon = option.indexOf(u':');
    const QString name = colon < 0 ? QString() : option.left(colon);
    value = colon < 0 ? QString() : option.mid(colon + 1);
    // The order decides for an empty name, which matches every option: "/:de" is a language.
    if (colon >= 0 && matchesOption(name, "lang"))
        return OptionKind::Language;
    if (colon >= 0 && matchesOption(name, "ini"))
        return OptionKind::Ini;
    // Compares the whole option, colon included, so "/p" matches but "/portable:x" does not.
    if (matchesOption(option, "portable"))
        return OptionKind::Portable;
    return OptionKind::None;
}

} // namespace

bool isCommandLineOption(const QString &argument)
{
    QString value;
    return optionOf(argument, value) != OptionKind::None;
}

CommandLineChoice parseCommandLine(const QStringList &arguments, const QString &programFolder)
{
    CommandLineChoice choice;
    for (const QString &argument : arguments) {
        QString value;
        const OptionKind kind = optionOf(argument, value);
        if (kind == OptionKind::Language) {
            // When an option is repeated, the last one wins.
            choice.language = value.left(2);
        } else if (kind == OptionKind::Ini) {
            // Paths written for other systems ("%perspath%\cfg\") mean
            // the same folders here.
            choice.iniPath = ExpandPlaceholders(value).replace(u'\\', u'/');
        } else if (kind == OptionKind::Portable) {
            choice.portable = true;
            // Fills in the program folder only if no path is known yet; an /ini: path that follows
            // replaces it, and portable stays set.
            if (choice.iniPath.isEmpty())
                choice.iniPath = programFolder;
        }
    }
    return choice;
}

QString languageFileLocation(const QString &path, const QString &defaultFile, bool portable,
    const QString &programFolder, const QString &workingFolder)
{
    const QString defaultName = namePart(defaultFile);
    if (path.endsWith(u'/'))
        return path + defaultName;
    // Portable takes the file name from the path, so "my.ini" becomes "my.cfg"; otherwise only the
    // folder of the path counts and the default name is kept.
    const QString name = portable ? withConfigExtension(namePart(path)) : defaultName;
    // A path that holds a colon counts as absolute, as a drive letter would
    // make it elsewhere: it is taken as it stands.
    if (path.startsWith(u'/') || path.contains(u':'))
        return joinPath(folderPart(path), name);
    if (path.contains(u'/')) {
        // The folder part is appended without a separator, so programFolder has to end with "/";
        // joining an empty name gives the working folder its slash. Portable, "../cfg/my.ini"
        // under "/opt/app/" becomes "/opt/cfg/my.cfg".
        const QString base = portable ? programFolder : joinPath(workingFolder, QString());
        return joinPath(QDir::cleanPath(base + folderPart(path)), name);
    }
    // A bare name has no folder to offer, so without portable the default file stays.
    return portable ? joinPath(programFolder, name) : defaultFile;
}

QString LanguageIdToCode(int languageNumber)
{
    for (const LanguageEntry &entry : LanguageTable) {
        if (entry.number == languageNumber)
            return QString::fromLatin1(entry.code);
    }
    return QString();
}

QString UiLanguageCode()
{
    QString locale;
    // The first variable with a value decides, even if its language is not in the table; later
    // ones are not tried.
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environmentVariable(QString::fromLatin1(variable));
        if (!locale.isEmpty())
            break;
    }
    // "de_AT.UTF-8@euro", "de:en": the language is the part before the
    // first separator.
    qsizetype end = 0;
    // "pt_BR" stops at the underscore and gives "pt"; "C.UTF-8" gives "c", which the table lacks,
    // so the result is empty.
    while (end < locale.size() && locale.at(end).isLetter())
        ++end;
    const QString language = locale.left(end).toLower();
    for (const LanguageEntry &entry : LanguageTable) {
        if (language == QLatin1String(entry.code))
            return language;
    }
    return QString();
}
