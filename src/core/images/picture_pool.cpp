#include "images/picture_pool.h"

#include <sched.h>

#include <algorithm>

#include "images/display_copy.h"
#include "images/spare_cores.h"
#include "images/thumbnail.h"
#include "metadata/location_free_copy.h"

namespace pm {

unsigned DefaultPictureThreads() {
    constexpr unsigned kMost = 8;  // each worker holds one decoder and its rows
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int count = 0;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) count = CPU_COUNT(&allowed);
    if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(static_cast<unsigned>(std::max(count, 1)), 1u, kMost);
}

void CopyPicture(const PictureJob& job, DiskSync sync) {
    if (job.work == PictureWork::CopyWithoutLocation)
        CopyWithoutLocation(job.source, job.dest, sync);
    else
        CopyFileReplacing(job.source, job.dest, sync);
}

namespace {

// The workers a pool of jobs starts for threads asked for; 0 or 1 makes every picture on
// the calling thread.
std::size_t WorkerCount(unsigned threads, std::size_t jobs) {
    return std::min<std::size_t>(threads == 0 ? DefaultPictureThreads() : threads, jobs);
}

}  // namespace

PicturePool::PicturePool(std::vector<PictureJob> jobs, unsigned threads, std::int64_t memoryBudget)
    : jobs_(std::move(jobs)),
      memory_(memoryBudget > 0 ? memoryBudget
                               : DefaultDecodeMemoryBudget(static_cast<unsigned>(WorkerCount(threads, jobs_.size())))),
      states_(jobs_.size(), State::Waiting),
      errors_(jobs_.size()) {
    const std::size_t workers = WorkerCount(threads, jobs_.size());
    if (workers <= 1) return;
    try {
        for (std::size_t w = 0; w < workers; ++w) threads_.emplace_back(&PicturePool::Work, this);
    } catch (...) {
        StopStarting();
        for (auto& thread : threads_) thread.join();
        throw;
    }
}

PicturePool::~PicturePool() { Stop(); }

void PicturePool::Stop() {
    StopStarting();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
}

void PicturePool::StopStarting() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
}

void PicturePool::Make(std::size_t index) {
    const BusyPictureWorker busy;  // a decode of one big picture borrows only processors no worker uses
    std::exception_ptr error;
    try {
        const PictureJob& job = jobs_[index];
        if (job.work == PictureWork::Display) {
            WriteDisplayCopy(job.source, job.dest, job.width, &memory_);
        } else if (job.work != PictureWork::Scale) {
            // The wait for the disk is left to whoever collects the copy, so that the
            // workers go on making pictures meanwhile.
            CopyPicture(job, DiskSync::Started);
        } else {
            ScalePicture(job.source, job.dest, job.width, {UnsampledRows::Skip, &memory_});
        }
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        states_[index] = State::Done;
        errors_[index] = error;
        if (error && !firstError_) firstError_ = error;
        if (error) stopping_ = true;
    }
    finishedOne_.notify_all();
}

void PicturePool::Work() {
    for (;;) {
        std::size_t index = 0;
        {
            std::lock_guard lock(mutex_);
            while (next_ < jobs_.size() && states_[next_] != State::Waiting) ++next_;
            if (stopping_ || next_ == jobs_.size()) return;
            index = next_++;
            states_[index] = State::Running;
        }
        Make(index);
    }
}

void PicturePool::Wait(std::size_t index) { Wait(index, false); }

void PicturePool::WaitOrMake(std::size_t index) { Wait(index, true); }

void PicturePool::Wait(std::size_t index, bool makeWhenStopped) {
    std::unique_lock lock(mutex_);
    // The failure that stops the pool may come while this waits: checked again on every wake.
    while (states_[index] != State::Done) {
        if (states_[index] == State::Waiting && (firstError_ ? makeWhenStopped : threads_.empty())) {
            states_[index] = State::Running;
            lock.unlock();
            Make(index);
            lock.lock();
        } else if (states_[index] == State::Waiting && firstError_) {
            // A picture never started was stopped by an earlier failure.
            std::rethrow_exception(firstError_);
        } else {
            finishedOne_.wait(lock);
        }
    }
    if (errors_[index]) std::rethrow_exception(errors_[index]);
}

}  // namespace pm
