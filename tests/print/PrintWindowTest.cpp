#include "QStringPrinter.h"
#include "support/WindowAccess.h"
#include "ui/FileDialogs.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The Print button and the printer choice of the window. Under
// cups-print-test.sh the private queue "GridvaneTest" is the default
// printer; under cups-print-test.sh --no-queue the server has no printer;
// otherwise the tests run without any print system. The tests named
// withoutPrintSystem... and onEmptyServer... run only in their setting, the
// others only with the queues.

namespace {

// How the tests are run: without any print system, under cups-print-test.sh
// with its queues, or under cups-print-test.sh --no-queue.
enum PrintSystem {
    Without,
    WithQueues,
    EmptyServer,
};

PrintSystem mode()
{
    if (!qEnvironmentVariableIsEmpty("GRIDVANE_CUPS_OUT"))
        return WithQueues;
    return qEnvironmentVariableIsEmpty("GRIDVANE_CUPS_EMPTY") ? Without : EmptyServer;
}

bool hasQueue()
{
    return mode() == WithQueues;
}

QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.read(1 << 20) : QByteArray();
}

class PrintDialogs : public FileDialogs
{
public:
    QStringList answer; // empty: the user cancels
    QStringList titles;
    QStringList folders;

    QStringList openPuzzles(QWidget *, const QString &title, const QString &folder) override
    {
        titles << title;
        folders << folder;
        return answer;
    }
};

QString runTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Runs act on the next modal dialog, from the dialog's own event loop.
void onNextDialog(std::function<void(QDialog *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start();
}

class PrintWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        startWindow();
    }

    void startWindow()
    {
        auto dialogs = std::make_unique<PrintDialogs>();
        m_dialogs = dialogs.get();
        m_form = std::make_unique<TSuForm>(std::move(dialogs));
        m_iniName = stateOf(*m_form).IniName;
        stateOf(*m_form).LastPath = m_files.path() + QLatin1Char('/');
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    // Ends the window, stores printer as the chosen one in the settings and
    // starts the window again; returns the name it has selected.
    QString restartWithStoredPrinter(const QString &printer)
    {
        m_form.reset();
        QFile ini(m_iniName);
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Config]\r\nPrinter=" + printer.toUtf8() + "\r\n");
        ini.close();
        startWindow();
        return stateOf(*m_form).PrtName;
    }

    void expectPrintDisabledAndExplained(const QString &why)
    {
        EXPECT_EQ(controlsOf(*m_form).btnPrint->property("tag").toInt(), 0);
        EXPECT_FALSE(controlsOf(*m_form).btnPrint->isEnabled());
        EXPECT_TRUE(controlsOf(*m_form).irmPrint->isEnabled());
        hostOf(*m_form).EnableControls(false);
        hostOf(*m_form).EnableControls(true);
        EXPECT_FALSE(controlsOf(*m_form).btnPrint->isEnabled());
        EXPECT_TRUE(controlsOf(*m_form).btnLoad->isEnabled());
        EXPECT_TRUE(controlsOf(*m_form).irmPrint->isEnabled());

        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                box->close();
            }
        });
        watch.start();
        controlsOf(*m_form).irmPrint->trigger();
        EXPECT_EQ(title, "Gridvane");
        EXPECT_EQ(text, why);
        EXPECT_EQ(icon, QMessageBox::Critical);
        EXPECT_TRUE(m_dialogs->titles.isEmpty());
    }

    QStringList writePuzzles(int count)
    {
        QStringList names;
        for (int k = 1; k <= count; ++k) {
            names << m_files.filePath(QStringLiteral("Day %1.sud").arg(k));
            QFile file(names.last());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("; Day %1\r\n1,2,3,,,,,,\r\n").arg(k).toLatin1());
        }
        return names;
    }

    // Clicks Print; a message box that the command shows is closed and its
    // text returned.
    QString clickPrint()
    {
        QString shown;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->close();
            }
        });
        watch.start();
        QTest::mouseClick(controlsOf(*m_form).btnPrint, Qt::LeftButton);
        return shown;
    }

    // The PDFs that the queue wrote, once it is idle and they are whole.
    static QStringList queuedPdfs(int expected)
    {
        const QDir out(qEnvironmentVariable("GRIDVANE_CUPS_OUT"));
        QDeadlineTimer deadline(60000);
        QStringList pdfs;
        while (!deadline.hasExpired()) {
            pdfs.clear();
            bool whole = runTool("lpstat", {"-o"}).trimmed().isEmpty();
            for (const QString &name : out.entryList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed)) {
                pdfs << out.filePath(name);
                whole = whole && runTool("pdfinfo", {pdfs.last()}).contains("Pages:");
            }
            if (whole && pdfs.size() >= expected)
                return pdfs;
            QTest::qWait(200);
        }
        return pdfs;
    }

    static int pageCount(const QString &pdf)
    {
        const QRegularExpressionMatch m
            = QRegularExpression(R"(Pages:\s+(\d+))").match(runTool("pdfinfo", {pdf}));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QTemporaryDir m_config;
    QTemporaryDir m_files;
    QString m_iniName;
    PrintDialogs *m_dialogs = nullptr;
    std::unique_ptr<TSuForm> m_form;
};

// Without a print system, and on a server without any printer, the Print
// button stays disabled; the menu item says why nothing is printed, and
// asks for no file.
TEST_F(PrintWindowTest, withoutPrintSystemPrintStaysDisabled)
{
    if (mode() != Without)
        GTEST_SKIP() << "a print system runs";
    EXPECT_EQ(stateOf(*m_form).PrtName, "");
    expectPrintDisabledAndExplained("The print system cannot be reached.");
}

TEST_F(PrintWindowTest, onEmptyServerPrintStaysDisabled)
{
    if (mode() != EmptyServer)
        GTEST_SKIP() << "no server without printers; run through cups-print-test.sh --no-queue";
    EXPECT_EQ(stateOf(*m_form).PrtName, "");
    expectPrintDisabledAndExplained("No printer is installed.");
}

// The printer stored in the settings, after a run of the window: a print
// system that cannot be reached tells nothing about the printers, so the
// name is kept; a server without printers has none of that name.
TEST_F(PrintWindowTest, withoutPrintSystemTheStoredPrinterIsKept)
{
    if (mode() != Without)
        GTEST_SKIP() << "a print system runs";
    EXPECT_EQ(restartWithStoredPrinter("Office"), "Office");
    EXPECT_FALSE(controlsOf(*m_form).btnPrint->isEnabled());
    // The printer setup has nothing to choose from: its OK chooses nothing.
    onNextDialog([](QDialog *dialog) { dialog->accept(); });
    controlsOf(*m_form).itmPrinterSet->trigger();
    EXPECT_EQ(stateOf(*m_form).PrtName, "Office");
    EXPECT_FALSE(controlsOf(*m_form).btnPrint->isEnabled());
    m_form.reset();
    EXPECT_TRUE(readBytes(m_iniName).contains("\r\nPrinter=Office\r\n"))
        << readBytes(m_iniName).toStdString();
}

TEST_F(PrintWindowTest, onEmptyServerTheStoredPrinterIsCleared)
{
    if (mode() != EmptyServer)
        GTEST_SKIP() << "no server without printers; run through cups-print-test.sh --no-queue";
    EXPECT_EQ(restartWithStoredPrinter("Office"), "");
    m_form.reset();
    EXPECT_TRUE(readBytes(m_iniName).contains("\r\nPrinter=\r\n")) << readBytes(m_iniName).toStdString();
}

TEST_F(PrintWindowTest, printerIsChosenWhenShown)
{
    if (!hasQueue())
        GTEST_SKIP() << "no print queue; run through cups-print-test.sh";
    EXPECT_EQ(stateOf(*m_form).PrtName, "GridvaneTest");
    EXPECT_TRUE(controlsOf(*m_form).btnPrint->isEnabled());
    EXPECT_TRUE(controlsOf(*m_form).irmPrint->isEnabled());
    hostOf(*m_form).EnableControls(false);
    EXPECT_FALSE(controlsOf(*m_form).btnPrint->isEnabled());
    hostOf(*m_form).EnableControls(true);
    EXPECT_TRUE(controlsOf(*m_form).btnPrint->isEnabled());
}

TEST_F(PrintWindowTest, printButtonPrintsTheChosenFilesAsOneJob)
{
    if (!hasQueue())
        GTEST_SKIP() << "no print queue; run through cups-print-test.sh";
    m_dialogs->answer = writePuzzles(7);
    EXPECT_EQ(clickPrint(), "");
    EXPECT_EQ(m_dialogs->titles, QStringList{"Select one or more Sudoku puzzles for printing"});
    EXPECT_EQ(m_dialogs->folders, QStringList{stateOf(*m_form).LastPath});

    const QStringList pdfs = queuedPdfs(1);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(QFileInfo(pdfs.first()).fileName().startsWith("Day_1")) << pdfs.first().toStdString();
    EXPECT_EQ(pageCount(pdfs.first()), 2);
}

TEST_F(PrintWindowTest, cancelledDialogStartsNoJob)
{
    if (!hasQueue())
        GTEST_SKIP() << "no print queue; run through cups-print-test.sh";
    const int before = static_cast<int>(queuedPdfs(0).size());
    EXPECT_EQ(clickPrint(), "");
    EXPECT_EQ(m_dialogs->titles.size(), 1);
    EXPECT_EQ(runTool("lpstat", {"-o"}).trimmed(), "");
    EXPECT_EQ(queuedPdfs(0).size(), before);
}

TEST_F(PrintWindowTest, unreadableFileIsReportedAndTheNextPrintWorks)
{
    if (!hasQueue())
        GTEST_SKIP() << "no print queue; run through cups-print-test.sh";
    const int before = static_cast<int>(queuedPdfs(0).size());
    QStringList files = writePuzzles(8);
    const QString missing = m_files.filePath("gone.sud");
    files.insert(7, missing);
    m_dialogs->answer = files;
    EXPECT_EQ(
        clickPrint(), QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    // The job ends with the pages drawn so far.
    QStringList pdfs = queuedPdfs(before + 1);
    ASSERT_EQ(pdfs.size(), before + 1);
    EXPECT_EQ(pageCount(pdfs.last()), 2);

    m_dialogs->answer = writePuzzles(1);
    EXPECT_EQ(clickPrint(), "");
    pdfs = queuedPdfs(before + 2);
    ASSERT_EQ(pdfs.size(), before + 2);
    EXPECT_EQ(pageCount(pdfs.last()), 1);
}

TEST_F(PrintWindowTest, printMenuItemRunsPrint)
{
    if (!hasQueue())
        GTEST_SKIP() << "no print queue; run through cups-print-test.sh";
    controlsOf(*m_form).irmPrint->trigger();
    EXPECT_EQ(m_dialogs->titles, QStringList{"Select one or more Sudoku puzzles for printing"});
}

// Print random puzzles asks for the level and the count, six unless
// changed, and prints that many new puzzles as one job.
TEST_F(PrintWindowTest, printRandomPuzzlesPrintsTheCountAskedForAsOneJob)
{
    if (!hasQueue())
        GTEST_SKIP() << "no print queue; run through cups-print-test.sh";
    const int before = static_cast<int>(queuedPdfs(0).size());
    auto *item = WindowControls::find<QAction>(*m_form, "printRandomItem");
    emit controlsOf(*m_form).itmPuzzle->aboutToShow();
    EXPECT_TRUE(item->isEnabled());
    int offered = 0;
    bool solutionsOffered = true;
    onNextDialog([&](QDialog *dialog) {
        auto *levels = dialog->findChild<QComboBox *>("levelChoice");
        auto *counts = dialog->findChild<QSpinBox *>("countChoice");
        offered = counts->value();
        solutionsOffered = dialog->findChild<QCheckBox *>("solutionsChoice")->isChecked();
        levels->setCurrentIndex(levels->findText("Easy"));
        counts->setValue(7);
        dialog->accept();
    });
    item->trigger();
    EXPECT_EQ(offered, 6);
    EXPECT_FALSE(solutionsOffered);
    const QStringList pdfs = queuedPdfs(before + 1);
    ASSERT_EQ(pdfs.size(), before + 1);
    // Seven puzzles, six to a page.
    EXPECT_EQ(pageCount(pdfs.last()), 2);
}

// Ticked, the dialog's check box adds a page of the puzzles' solutions
// after the sheets, and the next start offers it ticked again.
TEST_F(PrintWindowTest, printRandomPuzzlesWithTheirSolutionsKeepsTheChoice)
{
    if (!hasQueue())
        GTEST_SKIP() << "no print queue; run through cups-print-test.sh";
    const int before = static_cast<int>(queuedPdfs(0).size());
    auto *item = WindowControls::find<QAction>(*m_form, "printRandomItem");
    emit controlsOf(*m_form).itmPuzzle->aboutToShow();
    bool offered = true;
    onNextDialog([&](QDialog *dialog) {
        auto *solutions = dialog->findChild<QCheckBox *>("solutionsChoice");
        offered = solutions->isChecked();
        QTest::mouseClick(solutions, Qt::LeftButton);
        dialog->findChild<QSpinBox *>("countChoice")->setValue(7);
        dialog->accept();
    });
    item->trigger();
    EXPECT_FALSE(offered);
    const QStringList pdfs = queuedPdfs(before + 1);
    ASSERT_EQ(pdfs.size(), before + 1);
    // Seven puzzles, six to a page, then a page of their solutions. (The
    // queue's PDFs keep no text to read back; gridvane-cli's tests read the
    // solutions' page.)
    EXPECT_EQ(pageCount(pdfs.last()), 3);

    m_form.reset();
    EXPECT_TRUE(readBytes(m_iniName).contains("\r\nRandomSolutions=1\r\n"))
        << readBytes(m_iniName).toStdString();
    startWindow();
    item = WindowControls::find<QAction>(*m_form, "printRandomItem");
    emit controlsOf(*m_form).itmPuzzle->aboutToShow();
    onNextDialog([&](QDialog *dialog) {
        offered = dialog->findChild<QCheckBox *>("solutionsChoice")->isChecked();
        dialog->reject();
    });
    item->trigger();
    EXPECT_TRUE(offered);
}

TEST_F(PrintWindowTest, withoutPrintSystemPrintRandomPuzzlesIsDisabledAndExplained)
{
    if (mode() != Without)
        GTEST_SKIP() << "a print system runs";
    auto *item = WindowControls::find<QAction>(*m_form, "printRandomItem");
    emit controlsOf(*m_form).itmPuzzle->aboutToShow();
    EXPECT_FALSE(item->isEnabled());
    // A trigger that comes all the same asks nothing and says why.
    QString text;
    onNextDialog([&](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            text = box->text();
        dialog->reject();
    });
    item->setEnabled(true);
    item->trigger();
    EXPECT_EQ(text, "The print system cannot be reached.");
}

struct SetupCase
{
    const char *name;
    bool ok;
    QString prtName;
};

void PrintTo(const SetupCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrinterSetupTest : public PrintWindowTest, public testing::WithParamInterface<SetupCase>
{ };

TEST_P(PrinterSetupTest, okTakesTheChosenPrintersName)
{
    if (!hasQueue())
        GTEST_SKIP() << "no print queue; run through cups-print-test.sh";
    stateOf(*m_form).PrtName = QStringLiteral("Before");
    const bool ok = GetParam().ok;
    bool answered = false;
    QString okCaption;
    QString dialogName;
    QString dialogTitle;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            answered = true;
            dialogName = dialog->objectName();
            dialogTitle = dialog->windowTitle();
            if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
                okCaption = buttons->button(QDialogButtonBox::Ok)->text();
            ok ? dialog->accept() : dialog->reject();
        }
    });
    watch.start();
    controlsOf(*m_form).itmPrinterSet->trigger();
    EXPECT_TRUE(answered);
    EXPECT_EQ(dialogName, "PrinterSetupDialog");
    // Choosing a printer prints nothing yet.
    EXPECT_EQ(dialogTitle, "Choose Printer");
    EXPECT_EQ(okCaption, "OK");
    EXPECT_EQ(stateOf(*m_form).PrtName, GetParam().prtName);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrinterSetupTest,
    testing::Values(SetupCase{"ok", true, "GridvaneTest"}, SetupCase{"cancel", false, "Before"}),
    [](const testing::TestParamInfo<SetupCase> &info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char **argv)
{
    // The window writes its settings below HOME; without the private
    // server, no CUPS server is to be found either.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    if (mode() == Without)
        qputenv("CUPS_SERVER", (home.path() + "/no-cups.sock").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
