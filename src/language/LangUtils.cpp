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

const QString languageSection = QStringLiteral("Language");
const QString languageKey = QStringLiteral("LangID");

bool isRelativeFolderName(const QString &name)
{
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
    BindTextDomain(QStringLiteral("default"));
    const QString fileName
        = languageFileName.isEmpty() ? ProgramBaseName() + QLatin1String(".cfg") : languageFileName;
    QString languageFolder;
    if (isRelativeFolderName(vendorFolder)) {
        // Without an application-data folder the language file lies beside
        // the executable, as the settings file does.
        const QString appData = AppDataFolder();
        languageFolder = appData.isEmpty() ? ProgramFolder() : withTrailingSlash(appData) + vendorFolder;
        SetVendorFolder(vendorFolder);
    } else {
        languageFolder = vendorFolder;
        SetVendorFolder(QString());
    }
    state().languageFile = withTrailingSlash(languageFolder) + fileName;
    for (const QString &domain : extraDomains) {
        BindTextDomain(domain);
        AddLibraryDomain(domain);
    }
    SetCatalogLanguage(SelectStartLanguage(arguments));
}

QString ReadLanguageChoice(const QStringList &arguments)
{
    const CommandLineChoice choice = ParseCommandLine(arguments, ProgramFolder());
    if (!choice.iniPath.isEmpty()) {
        state().languageFile = LanguageFileLocation(
            choice.iniPath, state().languageFile, choice.portable, ProgramFolder(), QDir::currentPath());
    }
    state().saveLanguageChoice = choice.language.isEmpty();
    if (!choice.language.isEmpty())
        return choice.language;
    // A language file that cannot be read counts as holding no choice; the
    // next switch from the menu reports the file.
    IniFile file(state().languageFile);
    if (!file.Load())
        return QString();
    return file.ReadString(languageSection, languageKey, QString()).left(2);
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
        if (!file.Load()) {
            errorText = file.ErrorString();
            return false;
        }
        file.WriteString(languageSection, languageKey, language);
        if (!file.Save()) {
            errorText = file.ErrorString();
            return false;
        }
    }
    state().currentLanguage = language;
    return true;
}

bool ChangeLanguage(const QString &code, QString &errorText)
{
    if (!StoreLanguage(code, errorText))
        return false;
    SetCatalogLanguage(CurrentLanguage());
    return true;
}

void StartTranslation(const QStringList &arguments)
{
    PrepareMessageLocale();
    InitTranslation(QStringLiteral("Hollowmere"), QString(),
        {QStringLiteral("gridvane-qt"), QStringLiteral("units")}, arguments);
}
