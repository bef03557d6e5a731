/*
 * Reads puzzle files whole and writes raw bytes to standard output, with the texts for their
 * failures. outputFailure takes its reason from errno, so it belongs right after the failed write.
 */
#include "cli/FileInput.h"

#include "bytes/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

std::optional<std::string> readInputFile(const std::string &fileName, std::string &errorText)
{
    std::string bytes;
    std::string reason;
    if (!readFileBytes(fileName, bytes, reason)) {
        errorText = "cannot read " + fileName + ": " + reason;
        return std::nullopt;
    }
    return bytes;
}

bool writeStandardOutput(std::string_view bytes)
{
    const char *data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, left);
        // A signal only restarts the write, while a short write goes on from the first byte not
        // yet taken.
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

int outputFailure()
{
    std::perror("gridvane-cli: cannot write to standard output");
    return 2;
}
