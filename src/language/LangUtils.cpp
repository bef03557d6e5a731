/*
 * Settles the language at start and on a later switch, around one shared state: the language
 * file's path, the current code and whether a choice may be stored. InitTranslation sets the
 * default path and the domains, then SelectStartLanguage calls ReadLanguageChoice, which may move
 * that path, and the catalogs switch last. ChangeLanguage stores before it switches, so a failed
 * write leaves the language alone. InitTranslation has to run first, since storing needs the path.
 */
#include "language/LangUtils.h"

#include "i18n/Translate.h"
#include "language/Catalogs.h"
#include "language/LanguageSources.h"
#include "settings/Folders.h"
#include "settings/IniFile.h"

#include <QDir>

namespace {

struct LanguageState
{
    QString languageFile;
    QString currentLanguage;
    bool saveLanguageChoice = true;
};

LanguageState &state()
{
    static LanguageState languageState;
    return languageState;
}

const QString LanguageSection = QStringLiteral("Language");
const QString LanguageKey = QStringLiteral("LangID");

bool isRelativeFolderName(const QString &name)
{
    // A colon as second character marks a drive letter, so "C:/x" is not relative.
    return !name.startsWith(u'/') && !(name.size() >= 2 && name.at(1) == u':');
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString LanguageFile()
{
    return state().languageFile;
}

QString CurrentLanguage()
{
    return state().currentLanguage;
}

bool SaveLanguageChoice()
{
    return state().saveLanguageChoice;
}

void InitTranslation(const QString &vendorFolder, const QString &languageFileName,
    const QStringList &extraDomains, const QStringList &arguments)
{
    bindTextDomain(QStringLiteral("default"));
    const QString fileName
        = languageFileName.isEmpty() ? ProgramBaseName() + QLatin1String(".cfg") : languageFileName;
    QString languageFolder;
    if (isRelativeFolderName(vendorFolder)) {
        // Without an application-data folder the language file lies beside
        // the executable, as the settings file does.
        const QString appData = appDataFolder();
        languageFolder = appData.isEmpty() ? ProgramFolder() : withTrailingSlash(appData) + vendorFolder;
        setVendorFolder(vendorFolder);
    } else {
        languageFolder = vendorFolder;
        setVendorFolder(QString());
    }
    // Must be set before SelectStartLanguage below, which reads the choice from this file or
    // derives a new place from its name.
    state().languageFile = withTrailingSlash(languageFolder) + fileName;
    for (const QString &domain : extraDomains) {
        bindTextDomain(domain);
        addLibraryDomain(domain);
    }
    setCatalogLanguage(SelectStartLanguage(arguments));
}

QString ReadLanguageChoice(const QStringList &arguments)
{
    const CommandLineChoice choice = parseCommandLine(arguments, ProgramFolder());
    if (!choice.iniPath.isEmpty()) {
        // The present path serves as the default and is then replaced, so a later call starts from
        // the moved path.
        state().languageFile = languageFileLocation(
            choice.iniPath, state().languageFile, choice.portable, ProgramFolder(), QDir::currentPath());
    }
    // A language from the command line holds for this run only; switches are then not written to
    // the file.
    state().saveLanguageChoice = choice.language.isEmpty();
    if (!choice.language.isEmpty())
        return choice.language;
    // A language file that cannot be read counts as holding no choice; the
    // next switch from the menu reports the file.
    IniFile file(state().languageFile);
    if (!file.load())
        return QString();
    // "de_AT" gives "de". A missing entry gives an empty text, which makes SelectStartLanguage
    // turn to UiLanguageCode.
    return file.readString(LanguageSection, LanguageKey, QString()).left(2);
}

QString SelectStartLanguage(const QStringList &arguments)
{
    QString code = ReadLanguageChoice(arguments);
    if (code.isEmpty())
        code = UiLanguageCode();
    state().currentLanguage = code;
    return code;
}

bool StoreLanguage(const QString &code, QString &errorText)
{
    const QString language = code.left(2);
    if (state().saveLanguageChoice) {
        IniFile file(state().languageFile);
        // Returning here means that a file which could not be read is not saved over.
        if (!file.load()) {
            errorText = file.errorString();
            return false;
        }
        file.writeString(LanguageSection, LanguageKey, language);
        if (!file.save()) {
            errorText = file.errorString();
            return false;
        }
    }
    // Reached only once the file is saved or when nothing is to be stored, so a failure keeps the
    // old code.
    state().currentLanguage = language;
    return true;
}

bool ChangeLanguage(const QString &code, QString &errorText)
{
    if (!StoreLanguage(code, errorText))
        return false;
    // Uses the recorded code, already cut to two characters, not the argument.
    setCatalogLanguage(CurrentLanguage());
    return true;
}

void startTranslation(const QStringList &arguments)
{
    prepareMessageLocale();
    InitTranslation(QStringLiteral("Hollowmere"), QString(),
        {QStringLiteral("gridvane-qt"), QStringLiteral("units")}, arguments);
}
