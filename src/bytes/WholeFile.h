#pragma once

#include <cstdint>
#include <string>

// The largest file that the program reads whole. Puzzle files hold a few
// hundred bytes and settings files a few kilobytes; the limit keeps a file
// chosen by mistake (a disk image, a log) from taking the machine's memory,
// while leaving room for files that tools or hands have bloated.
inline constexpr std::int64_t MaxWholeFileSize = 64 * 1024 * 1024;

// The reasons given for what readFileBytes refuses; the other reasons are
// the system's texts.
inline constexpr char NotRegularFileReason[] = "Not a regular file";

// The system's text for an errno value, as strerror words it.
std::string reasonText(int error);

// Reads the whole of a regular file, named by its bytes. A folder, a device,
// a FIFO or a socket is refused without waiting on it, and so is a file of
// more than limit bytes, however it grows while it is read. On failure
// returns false with reason set to the system's reason (untranslated, as
// strerror words it) and bytes empty.
bool readFileBytes(const std::string &fileName, std::string &bytes, std::string &reason,
    std::int64_t limit = MaxWholeFileSize);
