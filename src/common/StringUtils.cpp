#include "common/StringUtils.h"

QString CutNextField(QString &line, QChar separator)
{
    const qsizetype at = line.indexOf(separator);
    if (at < 0) {
        QString field;
        field.swap(line);
        return field;
    }
    QString field = line.left(at);
    line.remove(0, at + 1);
    return field;
}

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString TrimLeadingBlanks(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    return text.mid(begin);
}
