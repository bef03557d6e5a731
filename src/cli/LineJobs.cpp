#include "LineJobs.h"

#include "FileInput.h"
#include "InputLines.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct LineResult
{
    std::string out;
    std::string messages;
    int status = 0;
};

bool Flush(std::string &out)
{
    if (!WriteStandardOutput(QByteArray::fromRawData(out.data(), static_cast<qsizetype>(out.size())))) {
        std::perror("gridvane-cli: cannot write to standard output");
        return false;
    }
    out.clear();
    return true;
}

} // namespace

int RunLineJobs(const QString &inputFile, int jobs, const LineWork &work)
{
    QString errorText;
    const bool fromStdin = inputFile.isEmpty() || inputFile == u"-";
    const std::optional<QByteArray> input
        = fromStdin ? ReadStandardInput(errorText) : ReadWholeFile(inputFile, errorText);
    if (!input) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.toLocal8Bit().constData());
        return 2;
    }
    const std::vector<InputLine> lines
        = SplitInputLines(std::string_view(input->constData(), static_cast<std::size_t>(input->size())));

    // Lines are worked on in batches, so that the output of only one batch
    // is held at a time.
    constexpr std::size_t BatchSize = 8192;
    // More threads than lines, or than a machine could run at once, would
    // only cost their creation.
    constexpr std::size_t MaxThreads = 256;
    std::vector<LineResult> results;
    std::string out;
    int status = 0;
    for (std::size_t first = 0; first < lines.size(); first += BatchSize) {
        const std::size_t count = std::min(BatchSize, lines.size() - first);
        results.assign(count, LineResult{});
        std::atomic<std::size_t> next{0};
        const auto worker = [&] {
            for (;;) {
                const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
                if (i >= count)
                    return;
                const InputLine &line = lines[first + i];
                results[i].status = work(line.text, line.number, results[i].out, results[i].messages);
            }
        };
        const std::size_t threads = std::min({static_cast<std::size_t>(jobs), count, MaxThreads});
        if (threads <= 1) {
            worker();
        } else {
            std::vector<std::jthread> workers;
            workers.reserve(threads);
            for (std::size_t i = 0; i < threads; ++i)
                workers.emplace_back(worker);
        }
        for (LineResult &result : results) {
            if (!result.messages.empty()) {
                if (!Flush(out))
                    return 2;
                std::fputs(result.messages.c_str(), stderr);
            }
            out += result.out;
            status = std::max(status, result.status);
        }
        if (!Flush(out))
            return 2;
    }
    return status;
}
