/*
 * Builds the program's name, version, date and contact texts from a version record compiled into
 * the program. GetProgramInfo finds the running executable, reads the record into one shared
 * TFileVersionInfo, or fills that from the caller's defaults, and returns the texts made from it.
 * ProgramVersionInfo hands out the same shared object, so it holds only empty initial values until
 * GetProgramInfo has run.
 */
#include "settings/VersionInfo.h"

#include "i18n/Translate.h"
#include "settings/VersionRecord.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <array>

const char *const CopyrightLine = GRIDVANE_COPYRIGHT;
const char *const ContactAddress = GRIDVANE_CONTACT;

namespace {

TFileVersionInfo &programVersionInfo()
{
    static TFileVersionInfo info;
    return info;
}

QString executableFile()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

} // namespace

const VersionRecord &builtInVersionRecord()
{
    static const VersionRecord Record = [] {
        VersionRecord r;
        r.translations.push_back({0x0409, 0x04E4});
        // The digits must spell the translation pair above, 0x0409 and 0x04E4, because
        // ReadVersionInfo builds its lookup key from that pair.
        const QString prefix = QStringLiteral("\\StringFileInfo\\040904E4\\");
        r.strings.insert(prefix + "CompanyName", QStringLiteral(GRIDVANE_COMPANY));
        r.strings.insert(prefix + "FileDescription", QStringLiteral(GRIDVANE_INTERNAL_NAME));
        r.strings.insert(prefix + "FileVersion", QStringLiteral(GRIDVANE_FILE_VERSION));
        r.strings.insert(prefix + "InternalName", QStringLiteral(GRIDVANE_INTERNAL_NAME));
        r.strings.insert(prefix + "LegalCopyright", QString::fromUtf8(GRIDVANE_COPYRIGHT));
        r.strings.insert(prefix + "ProductName", QStringLiteral(GRIDVANE_INTERNAL_NAME));
        r.strings.insert(prefix + "ProductVersion", QStringLiteral(GRIDVANE_PRODUCT_VERSION));
        return r;
    }();
    return Record;
}

// Clears info first, so nothing of an earlier read remains. Only the first translation is used,
// and a string the record lacks, such as Comments in the built-in one, comes out empty.
bool ReadVersionInfo(const VersionRecord &record, TFileVersionInfo &info)
{
    info = TFileVersionInfo();
    if (record.translations.empty())
        return false;
    const VersionRecord::Translation &first = record.translations.front();
    // Four hex digits each, padded with zeros: 0x0409 and 0x04E4 give "040904e4", and toUpper
    // makes it the "040904E4" of the stored keys.
    const QString key = QStringLiteral("%1%2")
                            .arg(first.language, 4, 16, QLatin1Char('0'))
                            .arg(first.codePage, 4, 16, QLatin1Char('0'))
                            .toUpper();
    const std::array<std::pair<const char *, QString *>, 6> fields{{
        {"CompanyName", &info.Company},
        {"FileDescription", &info.Description},
        {"FileVersion", &info.Version},
        {"InternalName", &info.InternalName},
        {"LegalCopyright", &info.Copyright},
        {"Comments", &info.Comments},
    }};
    for (const auto &[name, field] : fields)
        *field
            = record.strings.value(QStringLiteral("\\StringFileInfo\\") + key + u'\\' + QLatin1String(name));
    return true;
}

bool ReadVersionInfo(const QString &fileName, TFileVersionInfo &info)
{
    const QFileInfo file(fileName);
    // Only the running executable has a record here. Canonical paths let a link to it match as
    // well; the existence test comes first because a missing file has an empty canonical path, and
    // two empty ones would compare equal.
    if (!file.exists() || file.canonicalFilePath() != QFileInfo(executableFile()).canonicalFilePath()) {
        info = TFileVersionInfo();
        return false;
    }
    return ReadVersionInfo(builtInVersionRecord(), info);
}

QString VersionText(const QString &version, int parts)
{
    QString cut = version;
    for (int i = parts; i < 4; ++i) {
        const qsizetype dot = cut.lastIndexOf(u'.');
        if (dot >= 0)
            cut.truncate(dot);
    }
    return libraryText("Version") + u' ' + cut;
}

// Also changes info: Comments ends up holding the version text shown in the brackets, replacing
// whatever the record had there.
QString programNameText(TFileVersionInfo &info, bool recordRead, const QString &title,
    const QString &defaultVersion, const QString &defaultCopyright, int parts)
{
    if (recordRead) {
        if (info.InternalName.isEmpty())
            info.InternalName = title;
        info.Comments = VersionText(info.Version, parts);
    } else {
        info.InternalName = title;
        info.Version = defaultVersion;
        info.Copyright = defaultCopyright;
        // The default version ("Vers. 3.0") carries its own word and is no
        // dotted number to cut, so it is shown as it is.
        info.Comments = defaultVersion;
    }
    return info.InternalName + QLatin1String(" (") + info.Comments + u')';
}

// A file that does not exist has no valid time and gives the empty text.
QString fileDateText(const QString &fileName)
{
    const QDateTime written = QFileInfo(fileName).lastModified();
    if (!written.isValid())
        return QString();
    return QLocale::system().toString(written.date(), QLocale::ShortFormat);
}

ProgramInfoTexts GetProgramInfo(
    const QString &title, const QString &defaultVersion, const QString &defaultCopyright, int parts)
{
    TFileVersionInfo &info = programVersionInfo();
    const QString executable = executableFile();
    // Must come before programNameText, which completes the info read here and chooses between
    // record and defaults by this result.
    const bool recordRead = ReadVersionInfo(executable, info);
    ProgramInfoTexts texts;
    texts.nameText = programNameText(info, recordRead, title, defaultVersion, defaultCopyright, parts);
    texts.dateText = fileDateText(executable);
    return texts;
}

const TFileVersionInfo &ProgramVersionInfo()
{
    return programVersionInfo();
}

QString infoText(const QString &progVersName, const QString &progVersDate)
{
    return progVersName + QLatin1String(" - ") + progVersDate + QLatin1String("\r\n")
        + QString::fromUtf8(CopyrightLine) + QLatin1String("\r\n") + translate("E-Mail: ")
        + QString::fromUtf8(ContactAddress);
}
