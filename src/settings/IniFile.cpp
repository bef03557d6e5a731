#include "settings/IniFile.h"

#include "common/ReadFile.h"
#include "common/SaveFile.h"
#include "common/StringUtils.h"
#include "common/Windows1252.h"
#include "i18n/Translate.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key under which a section is found, alike for names that compare
// equal without regard to case.
QString sectionKey(const QString &name)
{
    return name.toCaseFolded();
}

// A value with a line break would split into lines of its own on the next
// load, so line breaks become blanks.
QString oneLine(const QString &text)
{
    QString result = text;
    result.replace(u'\r', u' ').replace(u'\n', u' ');
    return result;
}

// Qt's number parsing would also take blanks and a second "0x" prefix
// ("0x 20", "0x0x20"), which are not integers in a settings file: only an
// optional sign and ASCII digits get that far.
bool onlyDigits(QStringView digits, int base)
{
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const bool decimal = u >= u'0' && u <= u'9';
        const bool hexLetter = (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!decimal && !(base == 16 && hexLetter))
            return false;
    }
    return true;
}

} // namespace

int parseIniInteger(const QString &text, int def)
{
    bool ok = false;
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // Hexadecimal values are bit patterns: 0xFFFFFFFF is -1.
        const QStringView digits = QStringView(text).mid(2);
        if (!onlyDigits(digits, 16))
            return def;
        const uint value = digits.toUInt(&ok, 16);
        return ok ? static_cast<int>(value) : def;
    }
    const QStringView view(text);
    const QStringView unsignedPart = view.startsWith(u'+') || view.startsWith(u'-') ? view.mid(1) : view;
    if (!onlyDigits(unsignedPart, 10))
        return def;
    const int value = text.toInt(&ok, 10);
    return ok ? value : def;
}

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName))
{ }

bool IniFile::load()
{
    clear();
    m_encoding = Encoding::Utf8;
    m_errorString.clear();
    // A link to a file not yet written counts as missing, too.
    if (!QFileInfo::exists(m_fileName))
        return true;
    QByteArray bytes;
    QString reason;
    if (!readWholeFile(m_fileName, bytes, reason)) {
        m_errorString = cannotOpenFileText(m_fileName, reason);
        return false;
    }
    fromBytes(bytes);
    return true;
}

void IniFile::clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
}

void IniFile::fromBytes(const QByteArray &bytes)
{
    clear();
    QByteArray body = bytes;
    QStringConverter::Encoding decoding = QStringConverter::Utf8;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8Bom;
        body = bytes.mid(3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        m_encoding = Encoding::Utf16LE;
        decoding = QStringConverter::Utf16LE;
        body = bytes.mid(2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        m_encoding = Encoding::Utf16BE;
        decoding = QStringConverter::Utf16BE;
        body = bytes.mid(2);
    } else {
        m_encoding = Encoding::Utf8;
    }
    // Stateless, so that a sequence cut off at the end counts as an error.
    QStringDecoder decoder(decoding, QStringConverter::Flag::Stateless);
    QString text = decoder(body);
    if (m_encoding == Encoding::Utf8 && decoder.hasError()) {
        // Other tools (and other systems) write settings in an 8-bit code
        // page: such a file is read, and written back, byte for byte.
        m_encoding = Encoding::Windows1252;
        text = decodeWindows1252(body);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');

    Section *current = nullptr;
    const QStringList lines = text.split(u'\n');
    for (const QString &rawLine : lines) {
        const QString line = trimBlanks(rawLine);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = trimBlanks(line.mid(1, line.size() - 2));
            // A repeated header continues the earlier section, so that all
            // of its entries can be found.
            current = findSection(name);
            if (current == nullptr)
                current = &appendSection(name);
            continue;
        }
        if (current == nullptr)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            current->lines.push_back(Line{line, QString(), false});
        else
            current->lines.push_back(
                Line{trimBlanks(line.left(equals)), trimBlanks(line.mid(equals + 1)), true});
    }
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Section &section : m_sections) {
        text += u'[' + section.name + QLatin1String("]\r\n");
        for (const Line &line : section.lines) {
            text += line.key;
            if (line.isEntry)
                text += u'=' + line.value;
            text += QLatin1String("\r\n");
        }
        text += QLatin1String("\r\n");
    }
    switch (m_encoding) {
    case Encoding::Windows1252: {
        // A text that the code page cannot hold (a new path in another
        // script) would lose its characters; the whole file then goes to
        // UTF-8, which keeps every character.
        const QByteArray bytes = encodeWindows1252(text);
        if (decodeWindows1252(bytes) == text)
            return bytes;
        return text.toUtf8();
    }
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf16LE:
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case Encoding::Utf16BE:
        return QByteArray("\xFE\xFF") + QStringEncoder(QStringConverter::Utf16BE).encode(text);
    }
    return text.toUtf8();
}

bool IniFile::save()
{
    m_errorString.clear();
    QString reason;
    if (!saveWholeFile(m_fileName, toBytes(), reason)) {
        m_errorString = cannotCreateFileText(m_fileName, reason);
        return false;
    }
    return true;
}

IniFile::Section &IniFile::appendSection(const QString &name)
{
    m_sectionIndex.insert(sectionKey(name), m_sections.size());
    m_sections.push_back(Section{name, {}});
    return m_sections.back();
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto found = m_sectionIndex.constFind(sectionKey(name));
    return found != m_sectionIndex.cend() ? &m_sections[*found] : nullptr;
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const IniFile::Line *IniFile::findEntry(const QString &section, const QString &key) const
{
    const Section *found = findSection(section);
    if (found == nullptr)
        return nullptr;
    for (const Line &line : found->lines) {
        if (line.isEntry && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Line *entry = findEntry(section, key);
    return entry != nullptr ? entry->value : def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const Line *entry = findEntry(section, key);
    return entry != nullptr ? parseIniInteger(entry->value, def) : def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section *found = findSection(section);
    if (found == nullptr)
        found = &appendSection(section);
    for (Line &line : found->lines) {
        if (line.isEntry && sameName(line.key, key)) {
            line.value = oneLine(value);
            return;
        }
    }
    found->lines.push_back(Line{key, oneLine(value), true});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::eraseSection(const QString &section)
{
    std::erase_if(m_sections, [&](const Section &s) { return sameName(s.name, section); });
    m_sectionIndex.clear();
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(sectionKey(m_sections[i].name), i);
}
