/*
 * Keeps a most-recent-first list free of repeats: a known name moves to the front, while a new one
 * pushes out the last entry if the list is full.
 */
#include "files/History.h"

void AddToHistory(QStringList &list, const QString &fileName, int maxCount)
{
    if (fileName.isEmpty())
        return;

    qsizetype found = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].compare(fileName, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }

    if (found < 0) {
        if (list.size() >= maxCount && !list.isEmpty())
            list.removeLast();
        list.prepend(fileName);
        return;
    }
    if (found > 0)
        list.move(found, 0);
    list[0] = fileName;
}
