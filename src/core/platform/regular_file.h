#pragma once
// Opening a file named by the user or by another file for reading. Such a path may name a
// named pipe, a device or a folder; opening a pipe the usual way waits for a writer for
// ever, and reading a device may never end. These routines open without waiting, check
// that the path is a regular file, and only then hand it out for reading.
#include <filesystem>
#include <string>

#include "platform/file_handles.h"

namespace pm {

struct OpenedFile {
    UniqueFd fd;          // open for reading, in blocking mode; empty when problem is set
    std::string problem;  // why it could not be opened: the system's text, or "it is not a file"
};

OpenedFile OpenRegularFile(const std::filesystem::path& path);

struct OpenedStream {
    UniqueFile file;  // open for binary reading; empty when problem is set
    std::string problem;
};

// The same, as a C stream for libraries that read one.
OpenedStream OpenRegularFileStream(const std::filesystem::path& path);

}  // namespace pm
