#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <vector>

// The six texts of a version record that the program uses.
struct TFileVersionInfo
{
    QString Company;
    QString Description;
    QString Version;
    QString InternalName;
    QString Copyright;
    QString Comments;
};

// A version record: its translation table (language, code page) and its
// strings under "\StringFileInfo\<language><code page>\<name>".
struct VersionRecord
{
    struct Translation
    {
        std::uint16_t language = 0;
        std::uint16_t codePage = 0;
    };
    std::vector<Translation> translations;
    QMap<QString, QString> strings;
};

// The record fixed when the program was built.
const VersionRecord &builtInVersionRecord();

// The copyright line and contact address of the info text.
extern const char *const CopyrightLine;
extern const char *const ContactAddress;

// Reads the version record of fileName into info; false when the file has
// none. Only the running executable carries a record.
bool ReadVersionInfo(const QString &fileName, TFileVersionInfo &info);
// Fills info from the first translation of record; false, with info
// cleared, when the record has no translation table.
bool ReadVersionInfo(const VersionRecord &record, TFileVersionInfo &info);

// The translated word "Version", a blank and the version cut to its first
// `parts` dot-separated parts (4 or more keep it whole).
QString VersionText(const QString &version, int parts);

// Completes info after ReadVersionInfo (recordRead tells its result) and
// returns the name text: the internal name, " (", the version text, ")".
QString programNameText(TFileVersionInfo &info, bool recordRead, const QString &title,
    const QString &defaultVersion, const QString &defaultCopyright, int parts);

// The date of a file's last write in the user's short date format.
QString fileDateText(const QString &fileName);

struct ProgramInfoTexts
{
    QString nameText;
    QString dateText;
};
// Prepares ProgramVersionInfo() from the executable and returns the texts
// for ProgVersName and ProgVersDate.
ProgramInfoTexts GetProgramInfo(
    const QString &title, const QString &defaultVersion, const QString &defaultCopyright, int parts);
const TFileVersionInfo &ProgramVersionInfo();

// The text of the Info command: name and version, " - ", date, then the
// copyright line and the contact address on lines of their own (CR LF).
QString infoText(const QString &progVersName, const QString &progVersDate);
