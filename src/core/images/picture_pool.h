#pragma once
// Scaled pictures, and plain copies of pictures, made ahead on worker threads, one source
// per worker at a time (all the scaled pictures of a source together, from shared
// decodes), in the order they are listed; the caller collects them in any order it likes and meets each
// picture's error there. One pool can serve a whole build, so that the workers go on
// with the next section's pictures while the caller writes this section's pages.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "images/decode_memory.h"
#include "platform/file_io.h"

namespace pm {

// What a job makes of its source: a picture scaled to its width (as thumbnails are), a copy
// for screens at its width (images/display_copy.h), a copy byte for byte, or a copy without
// the photo's location (metadata/location_free_copy.h; width unused for both copies). A
// copy's disk writes are started, not waited for: SyncFile (file_io.h) it before relying on
// it.
enum class PictureWork { Scale, Display, Copy, CopyWithoutLocation };

struct PictureJob {
    std::filesystem::path source;
    std::filesystem::path dest;
    int width = 0;
    PictureWork work = PictureWork::Scale;
    // Display: DisplayTarget's decodeAsWidth.
    int decodeAsWidth = 0;
};

// The threads used when none are asked for: the processors this process may run on, at
// most 8.
unsigned DefaultPictureThreads();

// Makes a copy job (Copy or CopyWithoutLocation) on the calling thread.
void CopyPicture(const PictureJob& job, DiskSync sync = DiskSync::Wait);

class PicturePool {
public:
    // Starts making jobs (as ScalePicture or CopyPicture does) on threads workers, 0 meaning
    // DefaultPictureThreads(). With one thread, or one source, nothing is made ahead: Wait
    // makes the picture on the calling thread. Decodes that hold a whole picture share
    // memoryBudget bytes, 0 meaning DefaultDecodeMemoryBudget for the workers started.
    explicit PicturePool(std::vector<PictureJob> jobs, unsigned threads = 0, std::int64_t memoryBudget = 0);
    // Starts no further picture and waits for those in flight.
    ~PicturePool();
    PicturePool(const PicturePool&) = delete;
    PicturePool& operator=(const PicturePool&) = delete;

    std::size_t size() const { return jobs_.size(); }
    const PictureJob& job(std::size_t index) const { return jobs_[index]; }

    // Returns once picture index is written; throws its pm::Error when it failed. Once a
    // picture has failed no further one is started (those in flight are completed), and
    // a wait for a picture that was never started throws that first error.
    void Wait(std::size_t index);
    // The same, except that a picture never started because another one failed is made
    // now on the calling thread: for callers that leave some jobs uncollected, whose
    // failures are none of theirs.
    void WaitOrMake(std::size_t index);

    // Starts no further picture and returns once those in flight are written.
    void Stop();

    // What the decoders held at most at once.
    const DecodeMemory& memory() const { return memory_; }

private:
    enum class State { Waiting, Running, Done };
    void Work();
    void Make(std::size_t index);
    // Marks running the jobs of index's group that are waiting, and returns them.
    std::vector<std::size_t> ClaimGroupOf(std::size_t index);
    void MakeGroup(const std::vector<std::size_t>& claimed);
    void StopStarting();
    void Wait(std::size_t index, bool makeWhenStopped);

    const std::vector<PictureJob> jobs_;
    // The scaled pictures of one source are made together, from shared decodes; every
    // other job is a group of its own.
    const std::vector<std::vector<std::size_t>> groups_;
    const std::vector<std::size_t> groupOf_;  // per job
    DecodeMemory memory_;
    std::mutex mutex_;
    std::condition_variable finishedOne_;
    std::size_t next_ = 0;  // the next job to hand out
    bool stopping_ = false;
    std::vector<State> states_;
    std::vector<std::exception_ptr> errors_;
    std::exception_ptr firstError_;
    std::vector<std::thread> threads_;
};

}  // namespace pm
