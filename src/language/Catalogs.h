#pragma once

#include <QString>

// The message catalogs through glibc's gettext: one catalog folder, one
// .mo file per language and text domain beneath it.

// The folder "locale" beside the executable (the build tree), else the
// program's own installed catalog folder, share/gridvane/locale beside its
// bin folder.
QString catalogFolder();

// Binds a text domain to catalogFolder() with UTF-8 results.
void bindTextDomain(const QString &domain);

// glibc ignores LANGUAGE while the message locale is "C" or "POSIX", which
// is what a system without generated locales (or without LANG) gives. This
// moves LC_MESSAGES to "C.UTF-8" in that case; call it after QApplication
// has set the locale from the environment.
void prepareMessageLocale();

// The catalog folder's name for a language code: codes are matched to the
// folders without regard to case ("DE" finds de/). A code without a folder
// is returned as it is.
QString catalogLanguage(const QString &code);

// Switches every text domain to the language code (catalogLanguage); an
// empty code leaves the choice to the user's locale. Also loads Qt's own translations for texts
// that Qt draws itself (when a QCoreApplication exists).
void setCatalogLanguage(const QString &code);
