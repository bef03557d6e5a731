#include "i18n/Translate.h"

#include <QCoreApplication>
#include <QDir>

#include <cstring>
#include <libintl.h>

namespace {

// The system's reasons arrive worded by the C library in the language of
// the messages, or by Qt in the language of its own translation; the
// catalogs translate the C library's English, in the program's own words.
QString englishSystemReason(const QString &reason)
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

QStringList &domainChain()
{
    static QStringList domains{QStringLiteral("default")};
    return domains;
}

} // namespace

const char *translateUtf8(const char *msgid)
{
    return dgettext("default", msgid);
}

QString translate(const char *msgid)
{
    return QString::fromUtf8(translateUtf8(msgid));
}

QString translate(const QString &msgid)
{
    if (msgid.isEmpty())
        return msgid; // gettext maps "" to the catalog header
    const QByteArray id = msgid.toUtf8();
    return QString::fromUtf8(dgettext("default", id.constData()));
}

QString libraryText(const char *msgid)
{
    if (*msgid == '\0')
        return QString();
    for (const QString &domain : domainChain()) {
        const char *text = dgettext(domain.toUtf8().constData(), msgid);
        if (text != msgid && qstrcmp(text, msgid) != 0)
            return QString::fromUtf8(text);
    }
    return QString::fromUtf8(msgid);
}

QString libraryText(const QString &msgid)
{
    const QByteArray id = msgid.toUtf8();
    return libraryText(id.constData());
}

void addLibraryDomain(const QString &domain)
{
    if (!domainChain().contains(domain))
        domainChain().append(domain);
}

QStringList libraryDomains()
{
    return domainChain();
}

QString cannotOpenFileText(const QString &fileName, const QString &reason)
{
    // TRANSLATORS: %1 is a file name, %2 the system's reason, e.g.
    // "Permission denied".
    return libraryText(NL_("Cannot open file \"%1\". %2"))
        .arg(QDir::toNativeSeparators(fileName), libraryText(englishSystemReason(reason)));
}

QString cannotCreateFileText(const QString &fileName, const QString &reason)
{
    // TRANSLATORS: %1 is a file name, %2 the system's reason, e.g.
    // "No space left on device".
    return libraryText(NL_("Cannot create file \"%1\". %2"))
        .arg(QDir::toNativeSeparators(fileName), libraryText(englishSystemReason(reason)));
}
