#pragma once
// The local file an upload of the FTP or WebDAV client reads while libcurl sends it, and
// the progress it has reported of it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/file_handles.h"

namespace pm {

class UploadSource {
public:
    // Opens local; throws pm::Error "Could not read the file ..." when it cannot be
    // opened or its size is not known.
    explicit UploadSource(const std::filesystem::path& local);

    std::uint64_t Size() const { return size_; }
    // libcurl's read callback: up to size bytes into buffer, 0 at the end. A read that
    // fails throws: a short read taken for the end would send a cut file as complete.
    std::size_t Read(char* buffer, std::size_t size);
    // Whether bytesSent is news, not reported before; it is taken as reported.
    bool Advanced(std::int64_t bytesSent);

private:
    std::filesystem::path path_;
    UniqueFile file_;
    std::uint64_t size_ = 0;
    std::int64_t reported_ = -1;
};

// Appends size bytes of data to held unless held would then pass most bytes; false then,
// with held as it was. Replies and listings are held whole until they are read.
bool AppendWithin(std::string& held, const char* data, std::size_t size, std::size_t most);

}  // namespace pm
