#pragma once

#include <QHash>
#include <QString>

#include <vector>

// An INI file held whole in memory: load() reads every section and entry,
// the read and write calls work on the memory copy, and save() replaces the file
// by the memory copy at once (atomically), so sections and entries the
// program does not know survive a rewrite, while comments and blank lines
// do not.
//
// Sections and keys are compared without regard to case. A byte-order mark
// (UTF-8, UTF-16 LE, UTF-16 BE) found on loading is kept for saving; a file
// without one is UTF-8 when it is valid UTF-8 and Windows-1252 otherwise,
// and keeps that encoding as long as the code page can hold every
// character; a new file is UTF-8 without a mark. Lines are written with
// CR LF ends and one empty line after each section.
class IniFile
{
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Windows1252 };

    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }
    Encoding textEncoding() const { return m_encoding; }

    // Replaces the memory copy by the file's contents. A missing file gives
    // an empty copy and succeeds; anything but a regular file (a FIFO, a
    // device) fails at once, as does a file beyond MaxWholeFileSize. On failure the copy is empty and
    // errorString() holds the message naming the file.
    bool load();
    // Writes the memory copy over the file through a temporary file, so a
    // failed write leaves the earlier file as it was (saveWholeFile: a file
    // in a read-only folder is written in place, a FIFO or device is never
    // replaced). On failure errorString() holds the message naming the file.
    bool save();
    const QString &errorString() const { return m_errorString; }

    bool sectionExists(const QString &section) const;
    // An absent entry (or section) gives def; an entry with an empty value
    // gives the empty text.
    QString readString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal after "0x"/"0X"; anything else gives def.
    int readInteger(const QString &section, const QString &key, int def) const;
    // Changes the first entry of that key, or appends a new entry at the end
    // of its section; a new section goes to the end of the file.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void eraseSection(const QString &section);

    // The text that save() writes.
    QByteArray toBytes() const;
    void fromBytes(const QByteArray &bytes);

private:
    struct Line
    {
        QString key;
        QString value;
        bool isEntry = false; // false: a line without "=", kept as key
    };
    struct Section
    {
        QString name;
        std::vector<Line> lines;
    };

    void clear();
    Section &appendSection(const QString &name);
    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    const Line *findEntry(const QString &section, const QString &key) const;

    QString m_fileName;
    Encoding m_encoding = Encoding::Utf8;
    std::vector<Section> m_sections;
    // Where each section lies in m_sections, by its case-folded name, so that
    // a file of many sections loads in linear time.
    QHash<QString, std::size_t> m_sectionIndex;
    QString m_errorString;
};

// Parses an INI integer value: decimal with an optional sign, or
// hexadecimal when it starts with "0x" (either case) and has more than
// those two characters. Values that are no valid 32-bit integer give def.
int parseIniInteger(const QString &text, int def);
