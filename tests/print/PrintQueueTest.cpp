#include "PrinterSelection.h"
#include "QStringPrinter.h"
#include "SheetOutput.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

// These tests print on the queue "GridvaneTest" of a private CUPS server
// that cups-print-test.sh starts; its cups-pdf backend writes each job as
// a PDF into GRIDVANE_CUPS_OUT.

namespace {

QString RunTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Page 1 of a PDF as a grey image at 100 dpi, so a pixel is 0.254 mm.
QImage RenderFirstPage(const QString &pdf, const QString &prefix)
{
    RunTool("pdftoppm", {"-gray", "-r", "100", "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
    return QImage(prefix + ".pgm");
}

struct Ink
{
    QRect box; // around every dark pixel
    int pixels = 0; // how many are dark
};

Ink InkOf(const QImage &page)
{
    Ink ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
        }
    }
    return ink;
}

class PrintQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_out = qEnvironmentVariable("GRIDVANE_CUPS_OUT");
        if (m_out.isEmpty())
            GTEST_SKIP() << "no private CUPS server; run through cups-print-test.sh";
    }

    // The PDFs of the finished jobs, once the queue is empty and each of
    // them reads as a whole PDF (cups-pdf first creates them empty).
    QStringList finishedPdfs()
    {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            if (RunTool("lpstat", {"-o"}).trimmed().isEmpty()) {
                QStringList pdfs;
                bool complete = true;
                for (const QString &name : QDir(m_out).entryList({"*.pdf"}, QDir::Files)) {
                    int code = 0;
                    RunTool("pdfinfo", {QDir(m_out).filePath(name)}, &code);
                    complete = complete && code == 0;
                    pdfs << QDir(m_out).filePath(name);
                }
                if (complete && !pdfs.isEmpty())
                    return pdfs;
            }
            QThread::msleep(200);
        }
        return {};
    }

    QString m_out;
};

TEST_F(PrintQueueTest, findsTheQueueByItsStoredNameInAnotherCase)
{
    ASSERT_EQ(QPrinterInfo::availablePrinterNames(), QStringList{"GridvaneTest"});
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_EQ(SelectPrinter(printer, "gridvanetest"), "GridvaneTest");
    EXPECT_EQ(printer.printerName(), "GridvaneTest");
}

TEST_F(PrintQueueTest, unknownStoredPrinterSelectsTheDefault)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    EXPECT_EQ(SelectPrinter(printer, "Gone since yesterday"), "GridvaneTest");
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintQueueTest, sevenFilesGiveOneTwoPageDocument)
{
    QTemporaryDir dir;
    QStringList files;
    for (int k = 1; k <= 7; ++k) {
        files << dir.filePath(QStringLiteral("Week %1.sud").arg(k));
        QFile file(files.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("; Puzzle %1\r\n5,3,,,7,,,,\r\n6,,,1,9,5,,,\r\n").arg(k).toLatin1());
    }

    QPrinter printer(QPrinter::HighResolution);
    ASSERT_EQ(SelectPrinter(printer, QString()), "GridvaneTest");
    QString error;
    ASSERT_TRUE(PrintPuzzlesOnPrinter(printer, files, error)) << error.toStdString();

    const QStringList pdfs = finishedPdfs();
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(' ').toStdString();
    // cups-pdf names its file after the job's title.
    EXPECT_TRUE(QFileInfo(pdfs.first()).fileName().startsWith("Week_1")) << pdfs.first().toStdString();
    const QString info = RunTool("pdfinfo", {pdfs.first()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\n"))) << info.toStdString();

    // The queue's page carries the same sheet as one written straight to
    // PDF, moved by the queue's margins, because the sheet is laid out from
    // the corner of the printable area: the ink covers the same area within
    // 0.5 mm, and about as much of it.
    const QString direct = dir.filePath("direct.pdf");
    ASSERT_TRUE(PrintPuzzlesToPdf(direct, files, error)) << error.toStdString();
    const Ink queued = InkOf(RenderFirstPage(pdfs.first(), dir.filePath("queued")));
    const Ink expected = InkOf(RenderFirstPage(direct, dir.filePath("expected")));
    ASSERT_GT(expected.pixels, 1000);
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    const int dx = qRound(margins.left() / 25.4 * 100);
    const int dy = qRound(margins.top() / 25.4 * 100);
    EXPECT_NEAR(queued.box.left(), expected.box.left() + dx, 2);
    EXPECT_NEAR(queued.box.top(), expected.box.top() + dy, 2);
    EXPECT_NEAR(queued.box.right(), expected.box.right() + dx, 2);
    EXPECT_NEAR(queued.box.bottom(), expected.box.bottom() + dy, 2);
    EXPECT_NEAR(queued.pixels, expected.pixels, expected.pixels / 10);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
