/*
 * Shortens, strips and joins paths purely as text, without looking at the file system.
 */
#include "common/PathUtils.h"

namespace {

QString threeDotsAndTail(const QString &path, int maxLength)
{
    // The count is held at 0 because QString::right returns the whole string for a negative one.
    return QStringLiteral("...") + path.right(qMax(maxLength - 2, 0));
}

} // namespace

QString ShortenPath(const QString &path, int maxLength)
{
    if (path.size() < maxLength)
        return path;

    // p: the last delimiter, not counting one that ends the path.
    const qsizetype p = path.size() >= 2 ? path.lastIndexOf(PathDelimiter, path.size() - 2) : -1;
    if (p < 0)
        return threeDotsAndTail(path, maxLength);

    const QString tail = path.mid(p);
    for (qsizetype q = p - 1; q >= 0; --q) {
        if (path[q] != PathDelimiter)
            continue;
        // For "/data/old/sets/a.sud" and maxLength 18, keeping "/data/old/" needs 10 + 3 + 6 = 19
        // characters, so the search moves on to "/data/.../a.sud" with 15.
        if (q + 1 + 3 + tail.size() <= maxLength)
            return path.left(q + 1) + QStringLiteral("...") + tail;
    }
    return threeDotsAndTail(path, maxLength);
}

QString StripExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A "." in a folder name is no extension: "a.b/c" stays whole.
    if (dot < 0 || dot < name.lastIndexOf(PathDelimiter))
        return name;
    return name.left(dot);
}

QString MakeFileName(const QString &path, const QString &name, const QString &extension)
{
    // Drops one leading ".", so "sud" and ".sud" give the same name.
    const QString ext = extension.startsWith(u'.') ? extension.mid(1) : extension;
    QString fileName = name;
    if (!name.contains(u'.') && !ext.isEmpty())
        fileName += u'.' + ext;

    if (fileName.contains(u':') || fileName.startsWith(PathDelimiter) || path.isEmpty())
        return fileName;
    if (path.endsWith(PathDelimiter))
        return path + fileName;
    return path + PathDelimiter + fileName;
}
