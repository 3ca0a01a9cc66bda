/*
 * Hashes a list of files on worker threads while a caller asks for the results by path. Each
 * worker claims the next index under mutex_, hashes without holding the lock, then stores the
 * result and wakes the waiters. Hash waits only for files already claimed and computes others
 * itself.
 */
#include "transfer/hashes_ahead.h"

#include <algorithm>

#include "platform/content_hash.h"

namespace pm {

HashesAhead::HashesAhead(std::vector<std::filesystem::path> files, unsigned threads)
    : files_(std::move(files)), hashes_(files_.size()), done_(files_.size(), false) {
    for (std::size_t i = 0; i < files_.size(); ++i) indexOf_.emplace(files_[i].string(), i);
    const std::size_t count = std::min<std::size_t>(std::max(threads, 1u), files_.size());
    try {
        for (std::size_t t = 0; t < count; ++t) threads_.emplace_back(&HashesAhead::Work, this);
    } catch (...) {
        // Without a thread the files are hashed as they are asked for.
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Destroying a joinable std::thread ends the program, so those that did start are joined
        // before the vector is cleared.
        for (auto& thread : threads_) thread.join();
        threads_.clear();
    }
}

HashesAhead::~HashesAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    for (auto& thread : threads_) thread.join();
}

void HashesAhead::Work() {
    for (;;) {
        std::size_t index = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || next_ == files_.size()) return;
            index = next_++;
        }
        std::optional<std::string> hash = FileContentHash(files_[index]);
        {
            std::lock_guard lock(mutex_);
            hashes_[index] = std::move(hash);
            done_[index] = true;
        }
        hashed_.notify_all();
    }
}

std::optional<std::string> HashesAhead::Hash(const std::filesystem::path& file) {
    const auto it = indexOf_.find(file.string());
    if (it == indexOf_.end()) return FileContentHash(file);
    const std::size_t index = it->second;
    std::unique_lock lock(mutex_);
    // next_ only grows, and under the mutex, so a lower index belongs to a worker that will set
    // its done_. With next_ at 3, file 2 is waited for and file 3 is hashed here.
    if (index >= next_) {
        // No thread took it (none runs, or it is further on than they got): hash it here.
        lock.unlock();
        return FileContentHash(file);
    }
    hashed_.wait(lock, [&] { return done_[index]; });
    return hashes_[index];
}

}  // namespace pm
