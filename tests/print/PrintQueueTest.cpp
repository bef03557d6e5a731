#include "QStringPrinter.h"
#include "print/PrinterSelection.h"
#include "print/SheetOutput.h"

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

#include <vector>

// These tests print on the queue "GridvaneTest" of a private CUPS server
// that cups-print-test.sh starts; its cups-pdf backend writes each job as
// a PDF into GRIDVANE_CUPS_OUT.

namespace {

QString runTool(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Page 1 of a PDF as a grey image at 254 dpi, so a pixel is 0.1 mm, the
// sheet's own unit.
QImage renderFirstPage(const QString &pdf, const QString &prefix)
{
    runTool("pdftoppm", {"-gray", "-r", "254", "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
    return QImage(prefix + ".pgm").convertToFormat(QImage::Format_Grayscale8);
}

// The centre of the first line drawn across the page, from the left for
// vertical lines and from the top for horizontal ones, in pixels from the
// page's edge; -1 when there is none. A line is a run of columns (or rows)
// each holding more than minLength dark pixels.
double firstLineCentre(const QImage &page, Qt::Orientation orientation, int minLength)
{
    const bool vertical = orientation == Qt::Vertical;
    const int count = vertical ? page.width() : page.height();
    std::vector<int> dark(count, 0);
    for (int y = 0; y < page.height(); ++y) {
        const uchar *row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            if (row[x] < 128)
                ++dark[vertical ? x : y];
        }
    }
    int first = 0;
    while (first < count && dark[first] <= minLength)
        ++first;
    if (first == count)
        return -1;
    int last = first;
    while (last + 1 < count && dark[last + 1] > minLength)
        ++last;
    return (first + last + 1) / 2.0;
}

// The top-left corner of the first grid's frame, in mm from the page's
// corner: the centres of its left and top lines, which run 72 mm.
QPointF frameCorner(const QImage &page)
{
    constexpr int MinLength = 650; // of the frame's 720 pixels
    return {firstLineCentre(page, Qt::Vertical, MinLength) / 10,
        firstLineCentre(page, Qt::Horizontal, MinLength) / 10};
}

QStringList writePuzzles(const QTemporaryDir &dir, const QString &stem, int count)
{
    QStringList files;
    for (int k = 1; k <= count; ++k) {
        files << dir.filePath(QStringLiteral("%1 %2.sud").arg(stem).arg(k));
        QFile file(files.last());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("; Puzzle %1\r\n5,3,,,7,,,,\r\n6,,,1,9,5,,,\r\n").arg(k).toLatin1());
    }
    return files;
}

class PrintQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("GRIDVANE_CUPS_OUT"))
            GTEST_SKIP() << "no private CUPS server; run through cups-print-test.sh";
    }

    // The PDFs of the finished jobs in folder, once the queue is empty and
    // each of them reads as a whole PDF (cups-pdf first creates them empty).
    static QStringList finishedPdfs(const QString &folder)
    {
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            if (runTool("lpstat", {"-o"}).trimmed().isEmpty()) {
                QStringList pdfs;
                bool complete = true;
                for (const QString &name : QDir(folder).entryList({"*.pdf"}, QDir::Files)) {
                    int code = 0;
                    runTool("pdfinfo", {QDir(folder).filePath(name)}, &code);
                    complete = complete && code == 0;
                    pdfs << QDir(folder).filePath(name);
                }
                if (complete && !pdfs.isEmpty())
                    return pdfs;
            }
            QThread::msleep(200);
        }
        return {};
    }
};

TEST_F(PrintQueueTest, findsTheQueueByItsStoredNameInAnotherCase)
{
    ASSERT_EQ(QPrinterInfo::availablePrinterNames(), (QStringList{"GridvaneMargins", "GridvaneTest"}));
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_EQ(selectPrinter(printer, "gridvanetest").name, "GridvaneTest");
    EXPECT_EQ(printer.printerName(), "GridvaneTest");
}

TEST_F(PrintQueueTest, unknownStoredPrinterSelectsTheDefault)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    const SelectedPrinter selected = selectPrinter(printer, "Gone since yesterday");
    EXPECT_EQ(selected.name, "GridvaneTest");
    EXPECT_TRUE(selected.listObtained);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintQueueTest, sevenFilesGiveOneTwoPageDocument)
{
    QTemporaryDir dir;
    const QStringList files = writePuzzles(dir, "Week", 7);
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_EQ(selectPrinter(printer, QString()).name, "GridvaneTest");
    QString error;
    ASSERT_TRUE(printPuzzlesOnPrinter(printer, files, error)) << error.toStdString();

    const QStringList pdfs = finishedPdfs(qEnvironmentVariable("GRIDVANE_CUPS_OUT"));
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(' ').toStdString();
    // cups-pdf names its file after the job's title.
    EXPECT_TRUE(QFileInfo(pdfs.first()).fileName().startsWith("Week_1")) << pdfs.first().toStdString();
    const QString info = runTool("pdfinfo", {pdfs.first()});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\n"))) << info.toStdString();
}

struct QueueCase
{
    const char *queue;
    const char *outVariable;
    QPointF printableCorner; // in mm from the paper's corner, from the PPD
};

void PrintTo(const QueueCase &c, std::ostream *os)
{
    *os << c.queue;
}

class PrintableAreaTest : public PrintQueueTest, public testing::WithParamInterface<QueueCase>
{ };

// The sheet is laid out from the corner of the printable area that the
// queue's PPD gives, not from margins of Qt's own: the first frame's
// corner lies 15 mm right of and below it, as it lies 15 mm inside the
// paper's corner in a PDF written straight, whose printable area is the
// whole page.
TEST_P(PrintableAreaTest, firstFrameStandsFifteenMillimetresInside)
{
    QTemporaryDir dir;
    const QStringList files = writePuzzles(dir, GetParam().queue, 1);
    QPrinter printer(QPrinter::HighResolution);
    ASSERT_EQ(selectPrinter(printer, GetParam().queue).name, GetParam().queue);
    QString error;
    ASSERT_TRUE(printPuzzlesOnPrinter(printer, files, error)) << error.toStdString();
    // cups-pdf names the file after the job, which is named after the file.
    const QStringList pdfs = finishedPdfs(qEnvironmentVariable(GetParam().outVariable))
                                 .filter(QRegularExpression(QStringLiteral("/%1_1_").arg(GetParam().queue)));
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(' ').toStdString();

    const QImage queued = renderFirstPage(pdfs.first(), dir.filePath("queued"));
    // A4, 210 mm × 297 mm
    ASSERT_EQ(queued.width(), 2100);
    ASSERT_NEAR(queued.height(), 2970, 1);
    const QPointF corner = frameCorner(queued);
    const QPointF expected = GetParam().printableCorner + QPointF(15, 15);
    EXPECT_NEAR(corner.x(), expected.x(), 0.2);
    EXPECT_NEAR(corner.y(), expected.y(), 0.2);

    const QString direct = dir.filePath("direct.pdf");
    PuzzleFiles source(files);
    ASSERT_TRUE(printPuzzlesToPdf(direct, source, error)) << error.toStdString();
    const QPointF directCorner = frameCorner(renderFirstPage(direct, dir.filePath("direct")));
    EXPECT_NEAR(directCorner.x(), 15, 0.2);
    EXPECT_NEAR(directCorner.y(), 15, 0.2);
}

constexpr double MillimetresPerPoint = 25.4 / 72;

INSTANTIATE_TEST_SUITE_P(Cases, PrintableAreaTest,
    testing::Values(QueueCase{"GridvaneTest", "GRIDVANE_CUPS_OUT", {0, 0}},
        QueueCase{"GridvaneMargins", "GRIDVANE_CUPS_MARGINS_OUT",
            {34 * MillimetresPerPoint, (842 - 785) * MillimetresPerPoint}}),
    [](const testing::TestParamInfo<QueueCase> &info) { return std::string(info.param.queue); });

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
