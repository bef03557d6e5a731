// The settings file and the recent-files menu of the window.
#include "ui/SuMain.h"

#include "common/PathUtils.h"
#include "files/History.h"
#include "i18n/Translate.h"
#include "settings/Folders.h"
#include "settings/IniFile.h"
#include "settings/VersionInfo.h"
#include "ui/BoardFeature.h"
#include "ui/FileIo.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

const QString ConfigSection = QStringLiteral("Config");
const QString HistorySection = QStringLiteral("History");
const QString HistoryPrefix = QStringLiteral("File");

// Turns a failed load into a FileError with the file's name and the reason, so callers go on only
// with settings that were read.
void loadSettingsFile(IniFile &ini)
{
    if (!ini.load())
        throw FileError{ini.fileName(), ini.errorString()};
}

} // namespace

// Sets the paths first: the settings file's name is built from AppPath, and UserPath is the
// fallback for LastPath. The recent files go to the document only; BuildHistoryMenu makes the menu
// items from there.
void TSuForm::readSettings()
{
    const UserFolders folders = GetUserFolders();
    AppPath = folders.AppPath;
    UserPath = folders.UserPath;
    const ProgramInfoTexts info = GetProgramInfo(
        translate("Gridvane"), QStringLiteral("Vers. 3.0"), QString::fromUtf8(CopyrightLine), 2);
    ProgVersName = info.nameText;
    ProgVersDate = info.dateText;
    IniName = MakeFileName(AppPath, ProgramBaseName(), QStringLiteral("ini"));

    IniFile ini(IniName);
    loadSettingsFile(ini);
    // A missing coordinate falls back to the window's present one, so without these entries the
    // window stays where it is.
    move(ini.readInteger(ConfigSection, QStringLiteral("Left"), x()),
        ini.readInteger(ConfigSection, QStringLiteral("Top"), y()));
    LastPath = ini.readString(ConfigSection, QStringLiteral("Path"), UserPath);
    PrtName = ini.readString(ConfigSection, QStringLiteral("Printer"), QString());
    for (const std::unique_ptr<BoardFeature> &feature : m_features)
        feature->readSettings(ini);
    QStringList recent;
    ReadHistory(ini, HistorySection, HistoryPrefix, recent, PuzzleDocument::HistoryMax);
    m_document.setRecentFiles(recent);
}

// Needs the IniName that readSettings has set.
void TSuForm::writeSettings()
{
    // Loaded again, so that entries written by others since the start remain.
    IniFile ini(IniName);
    // A failed load throws here, before the save, so the file is not replaced by one holding only
    // this window's entries.
    loadSettingsFile(ini);
    ini.writeInteger(ConfigSection, QStringLiteral("Left"), x());
    ini.writeInteger(ConfigSection, QStringLiteral("Top"), y());
    ini.writeString(ConfigSection, QStringLiteral("Path"), LastPath);
    ini.writeString(ConfigSection, QStringLiteral("Printer"), PrtName);
    for (const std::unique_ptr<BoardFeature> &feature : m_features)
        feature->writeSettings(ini);
    WriteHistory(
        ini, HistorySection, HistoryPrefix, true, m_document.recentFiles(), PuzzleDocument::HistoryMax);
    if (!ini.save())
        throw FileError{IniName, ini.errorString()};
}

void TSuForm::addToHistoryMenu(const QString &fileName)
{
    m_document.addRecentFile(fileName);
    BuildHistoryMenu();
    // The submenu shows as soon as the list has entries, not only from the
    // next start.
    itmList->menuAction()->setVisible(!m_document.recentFiles().isEmpty());
}

// Rebuilds the submenu from the document's list. Each item's object name carries its position, by
// which HistItemClick finds the file again, so a changed list needs a rebuild or a click could
// open a different file.
void TSuForm::BuildHistoryMenu()
{
    // The clicked item may be among those removed: it is freed only once its
    // click has been handled.
    const auto items = itmList->actions();
    for (QAction *item : items) {
        itmList->removeAction(item);
        item->deleteLater();
    }
    const QStringList &recent = m_document.recentFiles();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        QString caption = recent[i];
        // A single & in a menu text marks a shortcut letter, so "A&B" is passed as "A&&B" to show
        // as A&B.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto *item = new QAction(caption, itmList);
        item->setObjectName(QStringLiteral("itmFile%1").arg(i, 2, 10, QLatin1Char('0')));
        connect(item, &QAction::triggered, this,
            [this, item] { runGuarded([this, item] { HistItemClick(item); }); });
        itmList->addAction(item);
    }
}

void TSuForm::HistItemClick(QAction *Sender)
{
    bool ok = false;
    // The prefix "itmFile" has seven characters, so itmFile03 leaves "03", read as index 3.
    const int index = Sender->objectName().mid(7).toInt(&ok);
    const QStringList &recent = m_document.recentFiles();
    // A name without a number, or a position past the end of the list, loads nothing.
    if (!ok || index < 0 || index >= recent.size())
        return;
    // A copy: moving the entry to the front rearranges the list.
    const QString fileName = recent[index];
    loadChosenPuzzle(fileName);
}
