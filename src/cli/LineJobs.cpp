/*
 * Wraps the streaming of lines in the opening and closing of its input.
 */
#include "cli/LineJobs.h"

#include <cstdio>
#include <unistd.h>

int runLineJobs(const std::string &inputFile, int jobs, const LineWork &work)
{
    std::string errorText;
    const int fd = openLineInput(inputFile, errorText);
    if (fd < 0) {
        std::fprintf(stderr, "gridvane-cli: %s\n", errorText.c_str());
        return 2;
    }
    const std::string inputName = fd == STDIN_FILENO ? std::string("standard input") : inputFile;
    const int status = streamLines(fd, inputName, jobs, work);
    // Standard input was not opened here, so it is left open.
    if (fd != STDIN_FILENO)
        ::close(fd);
    return status;
}
