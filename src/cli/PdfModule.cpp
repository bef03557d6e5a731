// gridvane-cli-pdf.so: the printing part of gridvane-cli, the one part that
// needs the GUI libraries, loaded only to print (cli/PdfJob.h).
#include "cli/PdfJob.h"
#include "common/FileNames.h"
#include "files/PuzzleFile.h"
#include "print/SheetOutput.h"

#include <QGuiApplication>

#include <memory>

namespace {

// The cli's file, as the print library takes it.
class OutputFile final : public PdfFile
{
public:
    explicit OutputFile(PdfOutput &output) : m_output(output) { }

    bool open() override { return m_output.open(); }
    bool write(const QByteArray &bytes) override
    {
        return m_output.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    bool commit() override { return m_output.commit(); }
    QString reason() const override { return QString::fromLocal8Bit(m_output.reason()); }

private:
    PdfOutput &m_output;
};

QString fileNameOf(const std::string &bytes)
{
    return decodeFileName(QByteArray::fromStdString(bytes));
}

std::unique_ptr<PrintSource> sourceOf(const PdfJob &job)
{
    if (!job.files.empty()) {
        QStringList files;
        for (const std::string &file : job.files)
            files.append(fileNameOf(file));
        return std::make_unique<PuzzleFiles>(files);
    }
    const auto printed = [](const std::vector<SheetPuzzle> &puzzles) {
        std::vector<PrintedPuzzle> sheets;
        sheets.reserve(puzzles.size());
        for (const SheetPuzzle &puzzle : puzzles)
            sheets.push_back({QString::fromStdString(puzzle.title), puzzle.cells});
        return sheets;
    };
    return std::make_unique<PuzzleSheets>(
        QString::fromStdString(job.jobTitle), printed(job.puzzles), printed(job.solutions));
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool gridvaneWritePdf(
    const PdfJob &job, PdfOutput *output, std::string &pdf, std::string &error)
{
    // Fonts and PDF drawing need a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "gridvane-cli";
    char *argv[] = {name, nullptr};
    // Starting the GUI library looks for a desktop session and warns when
    // it finds none; a command-line tool has none to find.
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(previous);

    const std::unique_ptr<PrintSource> source = sourceOf(job);
    QString message;
    bool printed = false;
    if (output) {
        OutputFile file(*output);
        printed = printPuzzlesToPdf(file, fileNameOf(job.pdfName), *source, message);
    } else {
        QByteArray bytes;
        printed = renderPuzzlesToPdf(*source, bytes, message);
        pdf = bytes.toStdString();
    }
    if (!printed)
        error = nativeFileName(message).toStdString();
    return printed;
}
