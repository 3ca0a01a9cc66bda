#pragma once
// Makes the thumbnails of several pictures on worker threads, one picture per worker at
// a time. The files are the same as GenerateThumbnail makes one by one; progress and
// errors reach the caller in picture order and on the caller's own thread.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

namespace pm {

struct ThumbnailRequest {
    std::filesystem::path source;
    std::filesystem::path dest;
};

// Called on the calling thread once picture index is written, for 0, 1, 2, ... in order.
using ThumbnailFinished = std::function<void(std::size_t index)>;

// The threads used when none are asked for: the processors this process may run on, at
// most 8 (each worker holds one picture's decoder, which is large for progressive files).
unsigned DefaultThumbnailThreads();

// Makes a thumbnail width pixels across of every request's source at its dest. When a
// picture fails, finished has been called for every picture before it and that
// picture's pm::Error is thrown; no further picture is started, while those already
// being made are completed. An exception thrown by finished stops the work the same way
// and is passed on. threads 0 means DefaultThumbnailThreads().
void GenerateThumbnails(int width, const std::vector<ThumbnailRequest>& requests, const ThumbnailFinished& finished,
                        unsigned threads = 0);

}  // namespace pm
