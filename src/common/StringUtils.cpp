/*
 * Splits fields off and trims blanks by index scans; the trimmers return new strings, while the
 * field cutter shortens its argument.
 */
#include "common/StringUtils.h"

QString CutNextField(QString &line, QChar separator)
{
    const qsizetype at = line.indexOf(separator);
    if (at < 0) {
        // The swap leaves line empty, so "a,b" cut at commas yields "a", then "b".
        QString field;
        field.swap(line);
        return field;
    }
    QString field = line.left(at);
    line.remove(0, at + 1);
    return field;
}

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString trimLeadingBlanks(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    return text.mid(begin);
}
