#include "i18n/Translate.h"

#include <QCoreApplication>
#include <QDir>

#include <cstring>
#include <libintl.h>

namespace {

// The system's reasons arrive worded by the C library in the language of
// the messages, or by Qt in the language of its own translation; the
// catalogs translate the C library's English, in the program's own words.
QString EnglishSystemReason(const QString &reason)
{
    constexpr int LastErrorCode = 200; // Linux's error numbers end below 140
    for (int code = 1; code <= LastErrorCode; ++code) {
        const char *english = strerrordesc_np(code);
        if (english == nullptr)
            continue;
        if (reason == QString::fromLocal8Bit(std::strerror(code))
            || reason == QCoreApplication::translate("QIODevice", english))
            return QString::fromUtf8(english);
    }
    return reason;
}

QStringList &libraryDomains()
{
    static QStringList domains{QStringLiteral("default")};
    return domains;
}

} // namespace

const char *TranslateUtf8(const char *msgid)
{
    return dgettext("default", msgid);
}

QString Translate(const char *msgid)
{
    return QString::fromUtf8(TranslateUtf8(msgid));
}

QString Translate(const QString &msgid)
{
    if (msgid.isEmpty())
        return msgid; // gettext maps "" to the catalog header
    const QByteArray id = msgid.toUtf8();
    return QString::fromUtf8(dgettext("default", id.constData()));
}

QString LibraryText(const char *msgid)
{
    if (*msgid == '\0')
        return QString();
    for (const QString &domain : libraryDomains()) {
        const char *text = dgettext(domain.toUtf8().constData(), msgid);
        if (text != msgid && qstrcmp(text, msgid) != 0)
            return QString::fromUtf8(text);
    }
    return QString::fromUtf8(msgid);
}

QString LibraryText(const QString &msgid)
{
    const QByteArray id = msgid.toUtf8();
    return LibraryText(id.constData());
}

void AddLibraryDomain(const QString &domain)
{
    if (!libraryDomains().contains(domain))
        libraryDomains().append(domain);
}

QStringList LibraryDomains()
{
    return libraryDomains();
}

QString CannotOpenFileText(const QString &fileName, const QString &reason)
{
    // TRANSLATORS: %1 is a file name, %2 the system's reason, e.g.
    // "Permission denied".
    return LibraryText(NL_("Cannot open file \"%1\". %2"))
        .arg(QDir::toNativeSeparators(fileName), LibraryText(EnglishSystemReason(reason)));
}

QString CannotCreateFileText(const QString &fileName, const QString &reason)
{
    // TRANSLATORS: %1 is a file name, %2 the system's reason, e.g.
    // "No space left on device".
    return LibraryText(NL_("Cannot create file \"%1\". %2"))
        .arg(QDir::toNativeSeparators(fileName), LibraryText(EnglishSystemReason(reason)));
}
