/*
 * Settles how many threads a command uses, between 1 and MaxJobs.
 */
#include "cli/JobsOption.h"

#include <algorithm>
#include <thread>

int defaultJobs()
{
    // hardware_concurrency may give 0 when the number is unknown, which becomes 1.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(MaxJobs)));
}

Option jobsOption(int &jobs)
{
    return {"--jobs", true,
        [&jobs](std::string_view value) -> std::optional<std::string> {
            const std::optional<std::uint64_t> number = parseWholeNumber(value);
            if (!number || *number == 0)
                return "--jobs needs a whole number from 1 on";
            // Limited before the cast, so 5000000000 gives 256.
            jobs = static_cast<int>(std::min<std::uint64_t>(*number, MaxJobs));
            return std::nullopt;
        },
        "--jobs needs a number"};
}
