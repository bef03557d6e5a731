#pragma once

#include <QString>

// The message catalogs through glibc's gettext: one catalog folder, one
// .mo file per language and text domain beneath it.

// The folder "locale" beside the executable (the build tree), else the
// program's own installed catalog folder, share/gridvane/locale beside its
// bin folder.
QString CatalogFolder();

// Binds a text domain to CatalogFolder() with UTF-8 results.
void BindTextDomain(const QString &domain);

// glibc ignores LANGUAGE while the message locale is "C" or "POSIX", which
// is what a system without generated locales (or without LANG) gives. This
// moves LC_MESSAGES to "C.UTF-8" in that case; call it after QApplication
// has set the locale from the environment.
void PrepareMessageLocale();

// The catalog folder's name for a language code: codes are matched to the
// folders without regard to case ("DE" finds de/). A code without a folder
// is returned as it is.
QString CatalogLanguage(const QString &code);

// Switches every text domain to the language code (CatalogLanguage); an
// empty code leaves the choice to the user's locale. Also loads Qt's own translations for texts
// that Qt draws itself (when a QCoreApplication exists).
void SetCatalogLanguage(const QString &code);
