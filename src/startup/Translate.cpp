/*
 * Looks messages up through gettext and converts the UTF-8 result for Qt.
 */
#include "Translate.h"

#include <libintl.h>

const char *TranslateUtf8(const char *msgid)
{
    return dgettext("default", msgid);
}

QString Translate(const char *msgid)
{
    return QString::fromUtf8(TranslateUtf8(msgid));
}
