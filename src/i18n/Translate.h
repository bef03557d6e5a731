#pragma once

#include "engine/MessageId.h"

#include <QString>
#include <QStringList>

// The one translation function: looks msgid up in the main text domain
// "default" and returns the English text where no translation exists.
QString translate(const char *msgid);
// The same for a text held at run time (window captions remembered by the
// window translation).
QString translate(const QString &msgid);

// The same lookup for the engine's message ids, returned as UTF-8.
const char *translateUtf8(const char *msgid);

// Mark a text for the catalogs where it is defined; it is translated later,
// where it is shown: N_ (from the engine's MessageId.h) for the main domain,
// NL_ for the library chain.
#define NL_(text) text

// Looks a text of the toolkit or of the utility modules up along the chain
// of library domains ("default", then the domains added by
// addLibraryDomain in their order): the first translation that differs from
// msgid wins, else msgid itself.
QString libraryText(const char *msgid);
QString libraryText(const QString &msgid);

// Appends a domain to the library chain unless it is there already.
void addLibraryDomain(const QString &domain);
QStringList libraryDomains();

// The messages for a file that cannot be read or written, naming the file
// and the system's reason.
QString cannotOpenFileText(const QString &fileName, const QString &reason);
QString cannotCreateFileText(const QString &fileName, const QString &reason);
