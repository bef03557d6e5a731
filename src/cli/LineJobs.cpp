#include "LineJobs.h"

#include "FileNames.h"
#include "LineStream.h"

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

class FunctionWorker final : public LineWorker
{
public:
    explicit FunctionWorker(const LineWork &work) : m_work(work) { }

    int Work(std::string_view line, std::size_t number, std::string &out, std::string &messages) override
    {
        return m_work(line, number, out, messages);
    }

private:
    const LineWork &m_work;
};

} // namespace

int RunLineJobs(const QString &inputFile, int jobs, const LineWork &work)
{
    QByteArray errorText;
    const int fd = OpenLineInput(inputFile, errorText);
    if (fd < 0) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.constData());
        return 2;
    }
    const QByteArray inputName
        = fd == STDIN_FILENO ? QByteArray("standard input") : nativeFileName(inputFile);
    const int status
        = StreamLines(fd, inputName, jobs, [&work] { return std::make_unique<FunctionWorker>(work); });
    if (fd != STDIN_FILENO)
        ::close(fd);
    return status;
}
