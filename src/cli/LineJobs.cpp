/*
 * Opens the input, hands its descriptor to streamLines and closes it afterwards. The factory wraps
 * the one LineWork function in a new worker each time it is called.
 */
#include "cli/LineJobs.h"

#include "cli/LineStream.h"
#include "common/FileNames.h"

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

class FunctionWorker final : public LineWorker
{
public:
    explicit FunctionWorker(const LineWork &work) : m_work(work) { }

    int work(std::string_view line, std::size_t number, std::string &out, std::string &messages) override
    {
        return m_work(line, number, out, messages);
    }

private:
    // Only a reference, shared by all the workers, so the function must outlive them; runLineJobs
    // holds it until streamLines returns.
    const LineWork &m_work;
};

} // namespace

int runLineJobs(const QString &inputFile, int jobs, const LineWork &work)
{
    QByteArray errorText;
    const int fd = openLineInput(inputFile, errorText);
    if (fd < 0) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.constData());
        return 2;
    }
    const QByteArray inputName
        = fd == STDIN_FILENO ? QByteArray("standard input") : nativeFileName(inputFile);
    const int status
        = streamLines(fd, inputName, jobs, [&work] { return std::make_unique<FunctionWorker>(work); });
    // Standard input was not opened here, so it stays open.
    if (fd != STDIN_FILENO)
        ::close(fd);
    return status;
}
