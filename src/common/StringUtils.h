#pragma once

#include <QString>

// Cuts the text before the first separator off the front of line, removing
// the separator too, and returns it. An empty line gives an empty field.
QString CutNextField(QString &line, QChar separator);

// True for the characters that trimming removes: spaces and control
// characters, that is every character of code 32 or less.
constexpr bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

// The text without its leading and trailing blanks (see isBlank).
QString trimBlanks(const QString &text);

// The text without its leading blanks (see isBlank).
QString trimLeadingBlanks(const QString &text);
