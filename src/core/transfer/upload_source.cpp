/*
 * Feeds libcurl from a local file opened for binary reading and drops progress reports that repeat
 * the last count.
 */
#include "transfer/upload_source.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/error.h"

namespace pm {

UploadSource::UploadSource(const std::filesystem::path& local) : path_(local), file_(std::fopen(local.c_str(), "rb")) {
    std::error_code ec;
    size_ = std::filesystem::file_size(local, ec);
    if (!file_ || ec) throw Error("Could not read the file " + local.string() + ".");
}

std::size_t UploadSource::Read(char* buffer, std::size_t size) {
    const std::size_t read = std::fread(buffer, 1, size, file_.get());
    if (read < size && std::ferror(file_.get())) throw Error("Could not read the file " + path_.string() + ".");
    return read;
}

// The first report of 0 is news, because reported_ starts at -1.
bool UploadSource::Advanced(std::int64_t bytesSent) {
    if (bytesSent == reported_) return false;
    reported_ = bytesSent;
    return true;
}

bool AppendWithin(std::string& held, const char* data, std::size_t size, std::size_t most) {
    // With most 10 and 8 held, 3 more bytes exceed the remaining 2 and are refused; std::min keeps
    // the subtraction from wrapping below zero.
    if (size > most - std::min(held.size(), most)) return false;
    held.append(data, size);
    return true;
}

}  // namespace pm
