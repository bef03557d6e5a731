/*
 * Loads the module that draws PDFs when it is first needed and runs each job through its entry.
 * moduleEntry finds the module, loadPdfModule keeps its entry in writePdf, and writePdfSheets
 * calls that. A named PDF is written through SavedPdf, while standard output gets its bytes from a
 * string.
 */
#include "cli/PdfSheets.h"

#include "bytes/FileSave.h"
#include "cli/FileInput.h"

#include <climits>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

constexpr char ModuleName[] = "gridvane-cli-pdf.so";

class SavedPdf final : public PdfOutput
{
public:
    explicit SavedPdf(const std::string &pdfName) : m_file(pdfName, NonRegularTarget::WriteInto) { }

    bool open() override { return m_file.open(); }
    bool write(std::string_view bytes) override { return m_file.write(bytes); }
    bool commit() override { return m_file.commit(); }
    const std::string &reason() const override { return m_file.reason(); }

private:
    FileSave m_file;
};

// The folder of the running program, with its trailing "/".
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "./";
    const std::string program(path, static_cast<std::size_t>(length));
    // With "/opt/bin/gridvane-cli" the last slash is at 8, so the first 9 characters stay:
    // "/opt/bin/".
    return program.substr(0, program.rfind('/') + 1);
}

// Null until a load succeeds; a failed load leaves it null, so the next call tries again.
WritePdfFunction writePdf = nullptr;

// The module's entry, or nothing after a message.
WritePdfFunction moduleEntry()
{
    const std::string folder = programFolder();
    const std::string beside = folder + ModuleName;
    const std::string installed = folder + GRIDVANE_CLI_PDF_FROM_BIN + '/' + ModuleName;
    std::string problem = "found neither " + beside + " nor " + installed;
    for (const std::string &candidate : {beside, installed}) {
        if (::access(candidate.c_str(), F_OK) != 0)
            continue;
        // RTLD_NOW makes an unresolved symbol fail here, where the next candidate can still be
        // tried. The handle stays open, since the entry points into the module.
        if (void *module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void *entry = ::dlsym(module, WritePdfSymbol))
                return reinterpret_cast<WritePdfFunction>(entry);
        }
        // An absent candidate leaves an earlier failure's reason in place.
        problem = ::dlerror();
    }
    std::fprintf(stderr, "gridvane-cli: cannot load the printing module: %s\n", problem.c_str());
    return nullptr;
}

} // namespace

bool loadPdfModule()
{
    if (!writePdf)
        writePdf = moduleEntry();
    return writePdf != nullptr;
}

int writePdfSheets(const PdfJob &job)
{
    if (!loadPdfModule())
        return 2;
    std::string pdf;
    std::string error;
    if (job.pdfName == "-") {
        // Without an output the document comes back in pdf, so nothing reaches standard output
        // when drawing fails.
        if (!writePdf(job, nullptr, pdf, error)) {
            std::fprintf(stderr, "gridvane-cli: %s\n", error.c_str());
            return 2;
        }
        return writeStandardOutput(pdf) ? 0 : outputFailure();
    }
    SavedPdf output(job.pdfName);
    if (!writePdf(job, &output, pdf, error)) {
        std::fprintf(stderr, "gridvane-cli: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
