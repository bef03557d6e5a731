#pragma once

#include "engine/MessageId.h"

#include <QString>
#include <QStringList>

// The one translation function: looks msgid up in the main text domain
// "default" and returns the English text where no translation exists.
QString Translate(const char *msgid);
// The same for a text held at run time (window captions remembered by the
// window translation).
QString Translate(const QString &msgid);

// The same lookup for the engine's message ids, returned as UTF-8.
const char *TranslateUtf8(const char *msgid);

// Mark a text for the catalogs where it is defined; it is translated later,
// where it is shown: N_ (from the engine's MessageId.h) for the main domain,
// NL_ for the library chain.
#define NL_(text) text

// Looks a text of the toolkit or of the utility modules up along the chain
// of library domains ("default", then the domains added by
// AddLibraryDomain in their order): the first translation that differs from
// msgid wins, else msgid itself.
QString LibraryText(const char *msgid);
QString LibraryText(const QString &msgid);

// Appends a domain to the library chain unless it is there already.
void AddLibraryDomain(const QString &domain);
QStringList LibraryDomains();

// The messages for a file that cannot be read or written, naming the file
// and the system's reason.
QString CannotOpenFileText(const QString &fileName, const QString &reason);
QString CannotCreateFileText(const QString &fileName, const QString &reason);
