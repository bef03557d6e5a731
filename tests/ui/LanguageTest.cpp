// The language switch of the real window, offscreen.
#include "UiTestSupport.h"
#include "language/LangUtils.h"
#include "ui/BoardView.h"
#include "ui/MsgDialogs.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"
#include "ui/WindowTranslator.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>

namespace {

// qqwing, one solution, solved in a few rounds.
const char EasyPuzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";

// Every caption, hint, menu text and title of the window, by object name.
std::map<QString, QString> windowTexts(TSuForm &form)
{
    std::map<QString, QString> texts;
    texts["window"] = form.windowTitle();
    const QList<QObject *> objects = form.findChildren<QObject *>();
    for (QObject *object : objects) {
        // Objects without a name would all share the keys ".text" and ".toolTip" and overwrite one
        // another.
        if (object->objectName().isEmpty())
            continue;
        const QString name = object->objectName();
        // The casts do not exclude one another: a button gives a toolTip and a text, a menu gives
        // a toolTip, a title and a menuAction.
        if (auto *widget = qobject_cast<QWidget *>(object))
            texts[name + ".toolTip"] = widget->toolTip();
        if (auto *button = qobject_cast<QAbstractButton *>(object))
            texts[name + ".text"] = button->text();
        if (auto *label = qobject_cast<QLabel *>(object))
            texts[name + ".text"] = label->text();
        if (auto *menu = qobject_cast<QMenu *>(object)) {
            texts[name + ".title"] = menu->title();
            // What the menu bar or the parent menu shows.
            texts[name + ".menuAction"] = menu->menuAction()->text();
        }
        if (auto *action = qobject_cast<QAction *>(object))
            texts[name + ".text"] = action->text();
    }
    return texts;
}

// Runs the real window in a chosen language, with a fresh configuration folder and an English
// environment for each test. A test calls start(), switches through the menu actions and compares
// the texts before and after. The language belongs to the whole process and not to the window, so
// TearDown() sets it back to English.
class WindowLanguage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // languageFile() lies below this folder, so a language stored by one test is not found by
        // the next. The environment has to be set before start() sets up the translation.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // LANGUAGE ranks before LANG, so a value inherited from the shell could override the
        // English set below.
        qunsetenv("LANGUAGE");
        qputenv("LANG", "en_US.UTF-8");
    }
    void TearDown() override
    {
        // A test may end before it has started a window, or after it has reset one, so the window
        // is optional here.
        if (m_form)
            m_form->close();
        m_form.reset();
        startTranslation({"/lang:en"});
    }

    // Starts translation as the program's entry does, then the window.
    TSuForm &start(const QStringList &arguments)
    {
        // The language has to be set before the window is built, because the window makes its
        // texts in the language it finds.
        startTranslation(arguments);
        // emplace() destroys a window that is still there, so references and pointers into an
        // earlier window end with this call.
        m_form.emplace(std::make_unique<ScriptedDialogs>());
        m_form->show();
        QApplication::setActiveWindow(&*m_form);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&*m_form));
        return *m_form;
    }

    QString languageFile() const { return m_config.path() + "/Hollowmere/ui_language_tests.cfg"; }

    // Declared before the window, so the folder is removed after the window is destroyed.
    QTemporaryDir m_config;
    std::optional<TSuForm> m_form;
};

// Takes a snapshot of all named texts in English and in German and compares whole maps, so a text
// that stays German after the switch back fails the test even if it is not listed here.
TEST_F(WindowLanguage, germanAndBackGivesEveryDesignTextAgain)
{
    TSuForm &form = start({"/lang:en"});
    const std::map<QString, QString> english = windowTexts(form);
    controlsOf(form).itmGerman->trigger();
    const std::map<QString, QString> german = windowTexts(form);
    EXPECT_EQ(german.at("btnLoad.toolTip"), QString::fromUtf8("Rätsel laden"));
    EXPECT_EQ(german.at("btnStart.text"), QString::fromUtf8("Lösen"));
    EXPECT_EQ(german.at("cbStep.text"), "Einzelschritt");
    EXPECT_EQ(german.at("btnStop.text"), "Abbrechen"); // ends the run, never pauses it
    EXPECT_EQ(german.at("itmPuzzle.title"), QString::fromUtf8("&Rätsel"));
    EXPECT_EQ(german.at("itmList.title"), "Aus L&iste laden");
    EXPECT_EQ(german.at("itmGerman.text"), "&Deutsch");
    EXPECT_EQ(german.at("lblFile.text"), QString::fromUtf8("Neues Rätsel"));
    EXPECT_EQ(german.at("window"), "Gridvane");
    // Every text with a German wording changed; names stayed.
    for (const auto &[key, text] : english) {
        // german.at() throws on a missing key, so the key is checked first and a failure names it.
        ASSERT_TRUE(german.count(key)) << key.toStdString();
        // These texts read the same in both languages or are empty, so a comparison for change
        // would fail on them.
        if (!text.isEmpty() && text != "Gridvane" && text != "&Info") {
            EXPECT_NE(german.at(key), text) << key.toStdString();
        }
    }
    controlsOf(form).itmEnglish->trigger();
    EXPECT_EQ(windowTexts(form), english);
    EXPECT_EQ(CurrentLanguage(), "en");
}

// A screen reader hears the board's cells in the window's language.
TEST_F(WindowLanguage, theBoardsCellsAreDescribedInGerman)
{
    TSuForm &form = start({"/lang:de"});
    BoardView &view = *controlsOf(form).Feld;
    // SetCellText() and setCurrentCell() take the column first, cellAt() takes the row first, and
    // all count from 0. So (6, 2) here is cellAt(2, 6) below, and both are r3c7.
    view.board().SetCellText(6, 2, QStringLiteral("5"));
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(&view)->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(2, 6)->text(QAccessible::Name), "r3c7, 5, vorgegeben");
    EXPECT_EQ(table->cellAt(2, 7)->text(QAccessible::Name), "r3c8, leer");
    view.setCurrentCell(7, 2);
    // A digit typed into the editor counts as entered ("eingetragen"), whereas the one put in
    // through SetCellText() counts as given ("vorgegeben").
    QTest::keyClick(view.editor(), Qt::Key_4);
    EXPECT_EQ(table->cellAt(2, 7)->text(QAccessible::Name), "r3c8, 4, eingetragen");
    view.setCandidatesShown(true);
    // Row 3 now holds the given 5 and the entered 4, and both are taken off: of 1 to 9 there
    // remain 1 2 3 6 7 8 9.
    EXPECT_EQ(table->cellAt(2, 8)->text(QAccessible::Name), "r3c9, leer, Kandidaten 1 2 3 6 7 8 9");
}

// In both languages every item of a menu has an access key, and no two
// items of one menu share theirs; the recent files are named by their paths.
TEST_F(WindowLanguage, everyMenuItemHasAnAccessKeyOfItsOwnInBothLanguages)
{
    TSuForm &form = start({"/lang:en"});
    for (QAction *language : {controlsOf(form).itmEnglish, controlsOf(form).itmGerman}) {
        language->trigger();
        QList<QMenu *> menus = form.findChildren<QMenu *>();
        // The menu bar is no QMenu, so findChildren() does not return it. The null entry stands
        // for it and makes the loop take the actions of MainMenu.
        menus.append(nullptr); // the menu bar
        menus.removeOne(controlsOf(form).itmList);
        for (QMenu *menu : menus) {
            const QList<QAction *> items = menu ? menu->actions() : controlsOf(form).MainMenu->actions();
            QStringList keys;
            for (QAction *item : items) {
                // Separators have no caption, and a hidden item cannot compete for a key.
                if (item->isSeparator() || !item->isVisible())
                    continue;
                const QString text = item->text();
                const qsizetype amp = text.indexOf(u'&');
                ASSERT_GE(amp, 0) << text.toStdString();
                // Access keys ignore case, so the letter is compared in lower case: "&Quit" gives
                // "q". Without this, "&Quit" and "E&quals" would pass as different.
                const QString key = text.mid(amp + 1, 1).toLower();
                EXPECT_FALSE(keys.contains(key)) << text.toStdString();
                keys << key;
            }
        }
    }
}

// The techniques of New random puzzle > By technique, whose texts the
// window makes at run time, with access keys chosen in each language.
TEST_F(WindowLanguage, techniquesOfRandomPuzzlesFollowTheSwitch)
{
    TSuForm &form = start({"/lang:en"});
    auto *techniques = form.findChild<QMenu *>(QStringLiteral("randomTechniqueMenu"));
    auto *extreme = form.findChild<QMenu *>(QStringLiteral("randomExtremeTechniquesMenu"));
    ASSERT_TRUE(techniques && extreme);
    // Captures the variable extreme by reference, not the menu it points to. After extreme is set
    // to the menu of the second window, the same lambda reads that window's captions.
    const auto texts = [&] {
        QStringList captions;
        for (const QAction *action : extreme->actions())
            captions << action->text();
        return captions;
    };
    EXPECT_EQ(techniques->title(), "&By technique");
    const QStringList english = texts();
    EXPECT_EQ(english.first(), "&Skyscraper");
    EXPECT_TRUE(english.contains("&X-Chain")) << english.join(", ").toStdString();
    controlsOf(form).itmGerman->trigger();
    EXPECT_EQ(techniques->title(), "&Nach Technik");
    const QStringList german = texts();
    EXPECT_EQ(german.first(), "&Wolkenkratzer");
    EXPECT_TRUE(german.contains("&X-Kette")) << german.join(", ").toStdString();
    controlsOf(form).itmEnglish->trigger();
    EXPECT_EQ(texts(), english);

    // This ends the window that techniques and extreme point into. Neither may be used until it is
    // given a new menu, as extreme is below.
    m_form->close();
    m_form.reset();
    extreme = start({"/lang:de"}).findChild<QMenu *>(QStringLiteral("randomExtremeTechniquesMenu"));
    ASSERT_TRUE(extreme);
    // A window that starts in German has to show the same captions, access keys included, as one
    // that was switched to German.
    EXPECT_EQ(texts(), german);
}

// The opposite way to germanAndBackGivesEveryDesignTextAgain: the window is built in German and
// must still find its English texts, which it has not shown before.
TEST_F(WindowLanguage, windowStartedInGermanSwitchesToEveryDesignText)
{
    // The map holds copies of the strings, so it stays valid when this window is destroyed two
    // lines below.
    const std::map<QString, QString> english = windowTexts(start({"/lang:en"}));
    m_form->close();
    m_form.reset();
    TSuForm &form = start({"/lang:de"});
    // Makes sure that the window really came up in German; otherwise the comparison below would
    // prove nothing.
    EXPECT_EQ(controlsOf(form).itmPuzzle->menuAction()->text(), QString::fromUtf8("&Rätsel"));
    controlsOf(form).itmEnglish->trigger();
    EXPECT_EQ(windowTexts(form), english);
}

TEST_F(WindowLanguage, commandLineLanguageIsNotStored)
{
    TSuForm &form = start({"/lang:de"});
    EXPECT_EQ(controlsOf(form).btnLoad->toolTip(), QString::fromUtf8("Rätsel laden"));
    controlsOf(form).itmEnglish->trigger();
    EXPECT_EQ(controlsOf(form).btnLoad->toolTip(), "Load puzzle");
    // Even a switch made in the menu leaves no file behind when the run got its language from the
    // command line. switchIsStoredInTheLanguageFile starts without that argument and does find a
    // file.
    EXPECT_FALSE(QFile::exists(languageFile()));
}

TEST_F(WindowLanguage, switchIsStoredInTheLanguageFile)
{
    TSuForm &form = start({});
    controlsOf(form).itmGerman->trigger();
    QFile file(languageFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without QIODevice::Text, so the comparison covers the raw bytes: CR LF
    // line ends and the blank line after the section.
    EXPECT_EQ(file.readAll(), QByteArray("[Language]\r\nLangID=de\r\n\r\n"));
}

TEST_F(WindowLanguage, unwritableLanguageFileStopsTheSwitchWithAMessage)
{
    // A folder in the place of the file makes opening it for writing fail for any user, even for
    // root, whom missing write permission would not stop.
    ASSERT_TRUE(QDir().mkpath(languageFile()));
    TSuForm &form = start({});
    QString message;
    // Has to be set before the switch is triggered, because the message box is modal and trigger()
    // does not return until it is closed.
    onNextModal([&message](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    controlsOf(form).itmGerman->trigger();
    EXPECT_EQ(message, "Cannot open file \"" + languageFile() + "\". Is a directory");
    EXPECT_EQ(controlsOf(form).btnLoad->toolTip(), "Load puzzle");
    // The switch has to fail as a whole: the window keeps its English texts and the process does
    // not take on German either.
    EXPECT_NE(CurrentLanguage(), "de");
}

TEST_F(WindowLanguage, resultAndCommentComeOutInTheNewLanguage)
{
    TSuForm &form = start({"/lang:en"});
    // The line holds the cells row by row, so cell i is in column i % 9 and row i / 9. The 6 at i
    // = 14 goes to column 5, row 1, counted from 0, which is r2c6. A dot becomes an empty text.
    for (int i = 0; i < 81; ++i)
        controlsOf(form).Feld->board().SetCellText(
            i % 9, i / 9, EasyPuzzle[i] == '.' ? QString() : QString(QChar(EasyPuzzle[i])));
    controlsOf(form).btnStart->click();
    ASSERT_TRUE(statusOf(form).startsWith("  Solution found: ")) << statusOf(form).toStdString();
    // Keeps the part after the English wording, so the last check can tell that the switch there
    // and back showed the same numbers and did not solve the puzzle anew.
    const QString numbers = statusOf(form).mid(QString("  Solution found: ").size());
    controlsOf(form).itmGerman->trigger();
    EXPECT_TRUE(statusOf(form).startsWith(QString::fromUtf8("  Gelöst: ")));
    EXPECT_EQ(statusOf(form).count(u','), 2);
    controlsOf(form).itmEnglish->trigger();
    EXPECT_EQ(statusOf(form), "  Solution found: " + numbers);
}

TEST_F(WindowLanguage, titleOfAnUnsavedPuzzleSurvivesTheSwitch)
{
    TSuForm &form = start({"/lang:en"});
    // Answers the dialog that itmTitel opens. The handler is set first, since that dialog is
    // modal.
    onNextModal([](QWidget *modal) {
        if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            input->setTextValue("Mein Rätsel");
            input->accept();
        }
    });
    controlsOf(form).itmTitel->trigger();
    ASSERT_EQ(controlsOf(form).lblFile->text(), QString::fromUtf8("Mein Rätsel"));
    controlsOf(form).itmGerman->trigger();
    EXPECT_EQ(controlsOf(form).lblFile->text(), QString::fromUtf8("Mein Rätsel"));
    // Clearing drops the typed title and brings back the default caption, which is the program's
    // own text and so does follow the next switch.
    controlsOf(form).btnClear->click();
    controlsOf(form).itmEnglish->trigger();
    EXPECT_EQ(controlsOf(form).lblFile->text(), "New puzzle");
}

TEST_F(WindowLanguage, hugeTitleIsShownAgainOnlyAsFarAsItCanBeSeen)
{
    TSuForm &form = start({"/lang:en"});
    // Laying out all of it took seconds for every million characters.
    stateOf(form).Comment = QString(5000000, u'T');
    stateOf(form).DataLoaded = true;
    controlsOf(form).itmGerman->trigger();
    EXPECT_LE(controlsOf(form).lblFile->text().size(), 1000);
    EXPECT_TRUE(controlsOf(form).lblFile->text().startsWith("TTTT"));
    // The limit applies to what the label shows; the title kept in the window's state must stay
    // whole.
    EXPECT_EQ(stateOf(form).Comment.size(), 5000000);
}

// The message of a file that cannot be read, in German: one sentence that
// names the file once, with the program's "Ordner", whether the reason
// came from Qt's own German (a missing file) or from the C library's (a
// folder).
TEST_F(WindowLanguage, germanFileErrorsReadAsOneSentence)
{
    TSuForm &form = start({"/lang:de"});
    // The cast is unchecked and rests on start() having built the window with ScriptedDialogs.
    auto &dialogs = static_cast<ScriptedDialogs &>(stateOf(form).dialogs());
    // Nothing creates this file, so opening it fails as missing; the second case passes the folder
    // itself.
    const QString missing = m_config.filePath("gone.sud");
    const struct
    {
        QString fileName;
        QString message;
    } cases[] = {
        {missing,
            QString::fromUtf8("„%1“ kann nicht geöffnet werden: Datei oder Ordner nicht gefunden.")
                .arg(missing)},
        {m_config.path(),
            QString::fromUtf8("„%1“ kann nicht geöffnet werden: Das ist ein Ordner.").arg(m_config.path())},
    };
    for (const auto &c : cases) {
        QString message;
        onNextModal([&message](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                message = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        // Queued before the load is triggered. The scripted answer takes the place of a file
        // dialog, which leaves the error message as the modal window that the handler above waits
        // for.
        dialogs.answers.append(c.fileName);
        controlsOf(form).itmLoad->trigger();
        EXPECT_EQ(message, c.message);
    }
}

// The access key of a caption: the character after a single "&".
QChar accessKey(const QString &caption)
{
    // Stops one short of the end, so a lone "&" as the last character gives no key and at(i + 1)
    // stays in range.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (caption.at(i + 1) != u'&')
                return caption.at(i + 1).toLower();
            // "&&" shows a plain ampersand, so both characters are passed over: "A && &B" gives
            // "b", not "&" or a blank.
            ++i;
        }
    }
    // A null character means that the caption has no access key.
    return {};
}

// Captions without a key are passed over, so this finds clashes but not missing keys. EXPECT goes
// on after a clash, and one run reports all of them. The later caption then replaces the earlier
// one in the map.
void expectUniqueAccessKeys(const QString &where, const QStringList &captions)
{
    QMap<QChar, QString> seen;
    for (const QString &caption : captions) {
        const QChar key = accessKey(caption);
        if (key.isNull())
            continue;
        EXPECT_FALSE(seen.contains(key)) << where.toStdString() << ": " << caption.toStdString() << " and "
                                         << seen.value(key).toStdString();
        seen.insert(key, caption);
    }
}

TEST_F(WindowLanguage, germanAccessKeysAreUniqueInEveryMenuAndBox)
{
    TSuForm &form = start({"/lang:de"});
    // The menu bar, the menus and the submenus; the recent-files menu is
    // empty here.
    const QList<QWidget *> menus{controlsOf(form).MainMenu, controlsOf(form).itmPuzzle,
        controlsOf(form).itmSolve, controlsOf(form).itmPrefs, controlsOf(form).itmLanguage};
    for (QWidget *menu : menus) {
        QStringList captions;
        for (const QAction *action : menu->actions()) {
            if (action->isVisible() && !action->isSeparator())
                captions << action->text();
        }
        expectUniqueAccessKeys(menu->objectName(), captions);
    }

    // A question box with every standard button, as the program shows it.
    QString title;
    QStringList buttons;
    // ShowMessageAt() below blocks until the box is closed. The handler collects the title and the
    // captions while the buttons still exist, then clicks OK to let the call return.
    onNextModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            title = box->windowTitle();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    // Eleven buttons; the count below makes sure that the box really showed them all before their
    // keys are compared.
    const QMessageBox::StandardButtons all = QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes
        | QMessageBox::No | QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore
        | QMessageBox::YesToAll | QMessageBox::NoToAll | QMessageBox::Help | QMessageBox::Close;
    ShowMessageAt(QString(), "?", QMessageBox::Question, all, CenterPos, 0, DialogMonitor::ActiveWindow);
    EXPECT_EQ(title, QString::fromUtf8("Rückfrage"));
    EXPECT_EQ(buttons.size(), 11);
    expectUniqueAccessKeys("message box", buttons);
}

TEST_F(WindowLanguage, hintAndCheckSpeakGerman)
{
    TSuForm &form = start({"/lang:de"});
    const char puzzle[] = "....2.........69.........1....7.....2.691.73...3....59..7....6169.3.72.5.5...83..";
    putBoardLine(form, puzzle);
    WindowControls::find<QAction>(form, "itmHint")->trigger();
    // The hint need not be there when trigger() returns, so the test waits for the board to show
    // it before it reads the status.
    ASSERT_TRUE(waitUntil([&] { return controlsOf(form).Feld->board().hintShown(); }));
    // The 1 in r7c9 rules out row 7 and the 1 in r5c5 rules out column 5. With r8c4, r8c6 and r9c6
    // filled, r9c4 is the one cell left for a 1 in block 8.
    EXPECT_EQ(statusOf(form), QString::fromUtf8("r9c4=1 durch Versteckter Einer im Block (1 in b8)"));
    QString title;
    QString text;
    onNextModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    WindowControls::find<QAction>(form, "itmCheck")->trigger();
    // The title doubles as the signal that the box has come, since the handler is what fills it.
    ASSERT_TRUE(waitUntil([&] { return !title.isEmpty(); }));
    EXPECT_EQ(title, QString::fromUtf8("Prüfen"));
    // German writes a decimal comma.
    EXPECT_EQ(text,
        QString::fromUtf8("Das Rätsel hat genau eine Lösung.\nBewertung: 1,5 (leicht)\nSchwierigste Technik: "
                          "Versteckter Einer in der Spalte"));
}

TEST_F(WindowLanguage, aRandomPuzzleIsTitledInGerman)
{
    TSuForm &form = start({"/lang:de"});
    WindowControls::find<QAction>(form, "randomHardItem")->trigger();
    // The puzzle is made while the event loop runs, so the label is read after the work has ended.
    ASSERT_TRUE(waitUntil([&] { return !stateOf(form).makingPuzzles(); }));
    const QString title = controlsOf(form).lblFile->text();
    // The rating differs from run to run, so the form is checked and not the number: "Schwer 4,2 ·
    // 1" matches, "Schwer 4.2 · 1" with a decimal point does not.
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^Schwer \\d+,\\d · 1$")).match(title).hasMatch())
        << title.toStdString();
}

TEST_F(WindowLanguage, everyStatusTextFitsTheStatusPanelInBothLanguages)
{
    TSuForm &form = start({"/lang:en"});
    // The window is designed in Tahoma; Debian's fonts-wine provides it.
    const QFont font = controlsOf(form).statusPanel->font();
    // QFontInfo tells the face that is really used, while QFont would repeat the requested name
    // even if another face took its place. Widths measured in a substitute would say nothing about
    // Tahoma.
    ASSERT_EQ(QFontInfo(font).family(), "Tahoma") << "no Tahoma face: install fonts-wine";
    const QFontMetrics metrics(font);
    // The panel draws its text 2 pixels inside each edge.
    const int room = controlsOf(form).statusPanel->width() - 4;
    ASSERT_GT(room, 340);
    for (QAction *language : {controlsOf(form).itmEnglish, controlsOf(form).itmGerman}) {
        language->trigger();
        for (const StatusText::Kind kind : {StatusText::Kind::Round, StatusText::Kind::Erroneous,
                 StatusText::Kind::NoSolution, StatusText::Kind::Cancelled, StatusText::Kind::Solved}) {
            // Counts of seven digits, each digit in turn, for a face whose
            // digits differ in width.
            for (std::uint32_t digit = 0; digit <= 9; ++digit) {
                // Repeats the digit seven times: 3 gives 3333333 and 9 gives 9999999, which fits
                // 32 bits easily. 0 gives the single digit 0, so seven zeros are not measured.
                const std::uint32_t count = digit * 1111111;
                hostOf(form).SetStatusText({kind, count, count, count});
                const QString text = statusOf(form);
                EXPECT_LE(metrics.horizontalAdvance(text), room)
                    << text.toStdString() << " is " << metrics.horizontalAdvance(text) << " pixels wide";
            }
        }
    }
}

// Works on a plain QWidget without the fixture, so it sets the language itself at the start and
// puts English back before it ends. The widgets are children of window and are deleted with it.
TEST(WindowTranslator, keepsUntranslatedTextsAndLeavesNamesAndUserText)
{
    startTranslation({"/lang:en"});
    QWidget window;
    window.setWindowTitle("Gridvane");
    auto *button = new QPushButton("Solve", &window);
    // The name is the same word as the caption, so a translator that also changed object names
    // would be caught.
    button->setObjectName("Solve");
    button->setToolTip("Load puzzle");
    auto *edit = new QLineEdit(&window);
    edit->setText("Stop");
    auto *action = new QAction("&Quit", &window);
    auto *empty = new QLabel(&window);
    // Has to run while the texts are still the English ones: it notes them, and each later
    // retranslateComponent() starts from what was noted, not from what the widget shows at that
    // time.
    translateComponent(&window);
    QString error;
    // This changes the language of the process alone; the widgets keep their texts until
    // retranslateComponent() is called on the window.
    ASSERT_TRUE(ChangeLanguage("de", error));
    retranslateComponent(&window);
    EXPECT_EQ(button->text(), QString::fromUtf8("Lösen"));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Rätsel laden"));
    EXPECT_EQ(button->objectName(), "Solve");
    EXPECT_EQ(action->text(), "&Beenden");
    // The action has no tool tip of its own, so Qt derives one from the text and drops the "&". It
    // follows the language as long as the translator does not set it.
    EXPECT_EQ(action->toolTip(), "Beenden");
    EXPECT_EQ(edit->text(), "Stop");
    // A text set at run time after the translation is its owner's.
    empty->setText("Stop");
    // Unlike the label, the button had a text when it was translated first. That text is put in
    // again, in the current language, and replaces "changed".
    button->setText("changed");
    retranslateComponent(&window);
    EXPECT_EQ(empty->text(), "Stop");
    EXPECT_EQ(button->text(), QString::fromUtf8("Lösen"));
    ASSERT_TRUE(ChangeLanguage("en", error));
    retranslateComponent(&window);
    // Neither the German wording nor "changed" has taken the place of the noted English text, so
    // the way back gives "Solve".
    EXPECT_EQ(button->text(), "Solve");
    EXPECT_EQ(action->text(), "&Quit");
    EXPECT_EQ(window.windowTitle(), "Gridvane");
}

} // namespace
