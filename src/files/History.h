#pragma once

#include <QString>
#include <QStringList>

#include <concepts>

// Move-to-front insertion of fileName into a list of at most maxCount
// distinct names, most recent first. Names are compared without regard to
// case (Unicode case folding); the entry takes the case of its latest use.
// An empty fileName changes nothing.
void AddToHistory(QStringList &list, const QString &fileName, int maxCount);

// What ReadHistory and WriteHistory need of the in-memory settings file.
template <typename T>
concept HistoryIniFile = requires(T &ini, const T &constIni, const QString &text)
{
    {
        constIni.sectionExists(text)
        } -> std::convertible_to<bool>;
    {
        constIni.readString(text, text, text)
        } -> std::convertible_to<QString>;
    ini.writeString(text, text, text);
    ini.eraseSection(text);
};

// The key of entry index: prefix (or "History" when prefix is empty) and
// the index in decimal, e.g. File7.
inline QString historyKey(const QString &prefix, int index)
{
    return (prefix.isEmpty() ? QStringLiteral("History") : prefix) + QString::number(index);
}

// Fills list from the keys Prefix0 .. Prefix<maxCount-1> of section,
// skipping empty and missing keys. Without such a section the list stays
// as it was.
template <HistoryIniFile Ini>
void ReadHistory(
    const Ini &ini, const QString &section, const QString &prefix, QStringList &list, int maxCount)
{
    if (!ini.sectionExists(section))
        return;
    list.clear();
    for (int i = 0; i < maxCount; ++i) {
        const QString value = ini.readString(section, historyKey(prefix, i), QString());
        if (!value.isEmpty())
            list.append(value);
    }
}

// Stores the first maxCount entries of list under consecutive keys from
// Prefix0 on, after erasing the whole section when eraseFirst is set.
template <HistoryIniFile Ini>
void WriteHistory(Ini &ini, const QString &section, const QString &prefix, bool eraseFirst,
    const QStringList &list, int maxCount)
{
    if (eraseFirst)
        ini.eraseSection(section);
    const qsizetype count = qMin<qsizetype>(maxCount, list.size());
    for (qsizetype i = 0; i < count; ++i)
        ini.writeString(section, historyKey(prefix, static_cast<int>(i)), list[i]);
}
