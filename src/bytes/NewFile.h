#pragma once

#include <string>
#include <string_view>

// Makes the folder and the folders above it that are missing, as mkdir -p
// does; false with the system's reason when one cannot be made or a name
// on the way is no folder.
bool makeFolders(const std::string &folder, std::string &reason);

// Creates the file name (no path) in the folder open as folderFd and writes
// bytes into it, on the disk before it returns. The file is never made
// through a symbolic link nor over anything that exists under the name, so
// a link in the folder cannot send it elsewhere. fullName names the file
// for removeUnfinishedFiles while it is written. On failure the file, if
// it was made, is taken away again, and reason is the system's reason.
bool writeNewFile(int folderFd, const std::string &name, const std::string &fullName, std::string_view bytes,
    std::string &reason);
