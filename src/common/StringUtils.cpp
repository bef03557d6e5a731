#include "StringUtils.h"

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
