/*
 * Switches gettext's messages and Qt's own texts to one language while the program runs. A switch
 * resolves the code to a folder name, puts that name into LANGUAGE and loads the matching qtbase
 * translator. gettext finds a domain's catalogs here through the folder that bindTextDomain names,
 * so binding comes before the first lookup. The translator in use is held in a function-local
 * static and is dropped or replaced when the language changes.
 */
#include "language/Catalogs.h"

#include "settings/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <clocale>
#include <cstring>
#include <libintl.h>
#include <memory>

// glibc's counter of catalog changes: raising it makes gettext drop the
// translations it has cached, which a change of LANGUAGE alone does not.
extern "C" int _nl_msg_cat_cntr;

namespace {

std::unique_ptr<QTranslator> &qtTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

void setQtLanguage(const QString &code)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    // The old translator goes first, even when the new language needs none: Qt's built-in texts
    // are English, so "en" just leaves nothing installed.
    if (qtTranslator()) {
        QCoreApplication::removeTranslator(qtTranslator().get());
        qtTranslator().reset();
    }
    if (code.isEmpty() || code.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return;
    auto translator = std::make_unique<QTranslator>();
    // A failed load is no error: the new translator is destroyed with its scope and Qt's texts
    // stay English.
    if (translator->load(
            QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        qtTranslator() = std::move(translator);
    }
}

} // namespace

QString catalogFolder()
{
    const QString beside = ProgramFolder() + QLatin1String("locale");
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(ProgramFolder() + QLatin1String(GRIDVANE_CATALOGS_FROM_BIN));
}

void bindTextDomain(const QString &domain)
{
    const QByteArray name = domain.toUtf8();
    bindtextdomain(name.constData(), QFile::encodeName(catalogFolder()).constData());
    bind_textdomain_codeset(name.constData(), "UTF-8");
}

void prepareMessageLocale()
{
    const char *current = std::setlocale(LC_MESSAGES, nullptr);
    if (current == nullptr || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
}

QString catalogLanguage(const QString &code)
{
    if (code.isEmpty())
        return code;
    const QStringList folders = QDir(catalogFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        if (folder.compare(code, Qt::CaseInsensitive) == 0)
            return folder;
    }
    return code;
}

void setCatalogLanguage(const QString &code)
{
    const QString language = catalogLanguage(code);
    // An empty code leaves LANGUAGE as it is, but the call below still removes the Qt translator.
    if (!language.isEmpty()) {
        qputenv("LANGUAGE", language.toLocal8Bit());
        ++_nl_msg_cat_cntr;
    }
    setQtLanguage(language);
}
