#pragma once

#include <QString>

// The one translation function: looks msgid up in the main text domain
// "default" and returns the English text where no translation exists.
QString Translate(const char *msgid);

// The same lookup for the engine's message ids, returned as UTF-8.
const char *TranslateUtf8(const char *msgid);
