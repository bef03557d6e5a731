#pragma once

#include <QString>
#include <QStringList>

// The program's choice of language: the command line, else the language
// file (the user's last choice from the menu), else the user's interface
// language; and the switch at run time.

// The full name of the language file.
QString LanguageFile();
// The code selected last; empty when the choice was left to the locale.
QString CurrentLanguage();
// True when the command line gave no language: only then is a switch
// stored in the language file.
bool SaveLanguageChoice();

// Prepares the catalogs, the language file and the start language.
// vendorFolder is a name under the application-data folder (or an
// absolute folder); an empty languageFileName means ProgramBaseName +
// ".cfg"; extraDomains extend the chain of library texts; arguments are the
// command-line arguments without the program's name.
void InitTranslation(const QString &vendorFolder, const QString &languageFileName,
    const QStringList &extraDomains, const QStringList &arguments);

// Parses the command line, settles LanguageFile() and SaveLanguageChoice(),
// and reads the stored choice when the command line gave none.
QString ReadLanguageChoice(const QStringList &arguments);

// ReadLanguageChoice, else UiLanguageCode; recorded as CurrentLanguage().
QString SelectStartLanguage(const QStringList &arguments);

// Records code (its first two characters) as CurrentLanguage() and, when
// SaveLanguageChoice() is set, writes it to the language file. On failure
// nothing changes and errorText names the file and the reason.
bool StoreLanguage(const QString &code, QString &errorText);

// StoreLanguage, then every text domain and Qt's own texts switch to code.
// The caller retranslates its windows afterwards. On failure the language
// stays as it was and errorText tells why.
bool ChangeLanguage(const QString &code, QString &errorText);

// Everything the program's entry does for translation once the
// QApplication exists: the message locale, the catalogs with the domains
// "default", "gridvane-qt" and "units", the vendor folder "Hollowmere"
// and the start language.
void startTranslation(const QStringList &arguments);
