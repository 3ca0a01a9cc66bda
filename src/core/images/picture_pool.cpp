#include "images/picture_pool.h"

#include <algorithm>
#include <map>

#include "images/display_copy.h"
#include "images/spare_cores.h"
#include "images/thumbnail.h"
#include "metadata/location_free_copy.h"
#include "platform/usable_processors.h"

namespace pm {

unsigned DefaultPictureThreads() {
    constexpr unsigned kMost = 8;  // each worker holds one decoder and its rows
    return std::min(UsableProcessors(), kMost);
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

bool Scales(PictureWork work) { return work == PictureWork::Scale || work == PictureWork::Display; }

// The groups of jobs made together: the scaled pictures of one source, and each other job
// alone; in the order of their first jobs.
std::vector<std::vector<std::size_t>> GroupsOf(const std::vector<PictureJob>& jobs) {
    std::vector<std::vector<std::size_t>> groups;
    std::map<std::filesystem::path, std::size_t> scaledFrom;  // source to its group
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!Scales(jobs[i].work)) {
            groups.push_back({i});
            continue;
        }
        const auto [at, added] = scaledFrom.emplace(jobs[i].source, groups.size());
        if (added) groups.emplace_back();
        groups[at->second].push_back(i);
    }
    return groups;
}

std::vector<std::size_t> GroupOfEachJob(const std::vector<std::vector<std::size_t>>& groups, std::size_t jobs) {
    std::vector<std::size_t> groupOf(jobs);
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const std::size_t index : groups[g]) groupOf[index] = g;
    return groupOf;
}

// Every scaled picture of one source, from as few decodes as give each the same bytes as
// when it is made alone.
void MakeScaledPictures(const std::vector<PictureJob>& jobs, const std::vector<std::size_t>& indices,
                        DecodeMemory* memory) {
    std::vector<ScaleTarget> sampled;
    std::vector<DisplayTarget> smooth;
    for (const std::size_t index : indices) {
        const PictureJob& job = jobs[index];
        if (job.work == PictureWork::Scale)
            sampled.push_back({job.dest, job.width});
        else
            smooth.push_back({job.dest, job.width, job.decodeAsWidth});
    }
    const std::filesystem::path& source = jobs[indices.front()].source;
    ScalePictures(source, sampled, {UnsampledRows::Skip, memory});
    WriteDisplayCopies(source, smooth, memory);
}

}  // namespace

PicturePool::PicturePool(std::vector<PictureJob> jobs, unsigned threads, std::int64_t memoryBudget)
    : jobs_(std::move(jobs)),
      groups_(GroupsOf(jobs_)),
      groupOf_(GroupOfEachJob(groups_, jobs_.size())),
      memory_(memoryBudget > 0
                  ? memoryBudget
                  : DefaultDecodeMemoryBudget(static_cast<unsigned>(WorkerCount(threads, groups_.size())))),
      states_(jobs_.size(), State::Waiting),
      errors_(jobs_.size()) {
    const std::size_t workers = WorkerCount(threads, groups_.size());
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
            WriteDisplayCopy(job.source, {job.dest, job.width, job.decodeAsWidth}, &memory_);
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

std::vector<std::size_t> PicturePool::ClaimGroupOf(std::size_t index) {
    std::vector<std::size_t> claimed;
    for (const std::size_t member : groups_[groupOf_[index]]) {
        if (states_[member] != State::Waiting) continue;
        states_[member] = State::Running;
        claimed.push_back(member);
    }
    return claimed;
}

void PicturePool::MakeGroup(const std::vector<std::size_t>& claimed) {
    if (claimed.size() == 1) return Make(claimed.front());
    try {
        MakeScaledPictures(jobs_, claimed, &memory_);
    } catch (...) {
        // Each is made alone then, so that every picture fails or is made as it would
        // alone, and those after the first failure are never started.
        for (std::size_t m = 0; m < claimed.size(); ++m) {
            Make(claimed[m]);
            std::lock_guard lock(mutex_);
            if (!errors_[claimed[m]]) continue;
            for (std::size_t rest = m + 1; rest < claimed.size(); ++rest) states_[claimed[rest]] = State::Waiting;
            break;
        }
        finishedOne_.notify_all();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        for (const std::size_t index : claimed) states_[index] = State::Done;
    }
    finishedOne_.notify_all();
}

void PicturePool::Work() {
    for (;;) {
        std::vector<std::size_t> claimed;
        {
            std::lock_guard lock(mutex_);
            while (next_ < jobs_.size() && states_[next_] != State::Waiting) ++next_;
            if (stopping_ || next_ == jobs_.size()) return;
            claimed = ClaimGroupOf(next_++);
        }
        MakeGroup(claimed);
    }
}

void PicturePool::Wait(std::size_t index) { Wait(index, false); }

void PicturePool::WaitOrMake(std::size_t index) { Wait(index, true); }

void PicturePool::Wait(std::size_t index, bool makeWhenStopped) {
    std::unique_lock lock(mutex_);
    // The failure that stops the pool may come while this waits: checked again on every wake.
    while (states_[index] != State::Done) {
        if (states_[index] == State::Waiting && firstError_ && makeWhenStopped) {
            states_[index] = State::Running;
            lock.unlock();
            Make(index);
            lock.lock();
        } else if (states_[index] == State::Waiting && !firstError_ && threads_.empty()) {
            const std::vector<std::size_t> claimed = ClaimGroupOf(index);
            lock.unlock();
            MakeGroup(claimed);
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
