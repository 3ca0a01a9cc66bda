#include "images/thumbnail_pool.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "images/thumbnail.h"

namespace pm {
namespace {

constexpr unsigned kMaxDefaultThreads = 8;

// What the workers and the calling thread share; every field is guarded by mutex.
struct PoolState {
    explicit PoolState(std::size_t count) : done(count, false), errors(count) {}

    std::mutex mutex;
    std::condition_variable finishedOne;
    std::size_t next = 0;  // the next picture to hand out
    bool stopping = false;
    std::vector<bool> done;
    std::vector<std::exception_ptr> errors;
};

void Work(PoolState& state, int width, const std::vector<ThumbnailRequest>& requests) {
    for (;;) {
        std::size_t index = 0;
        {
            std::lock_guard lock(state.mutex);
            if (state.stopping || state.next == requests.size()) return;
            index = state.next++;
        }
        std::exception_ptr error;
        try {
            GenerateThumbnail(width, requests[index].source, requests[index].dest);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(state.mutex);
            state.done[index] = true;
            state.errors[index] = error;
            // The build stops at the first failure, so nothing more is started; the caller
            // still waits for the pictures before this one, which are all handed out.
            if (error) state.stopping = true;
        }
        state.finishedOne.notify_all();
    }
}

// Stops handing out pictures and waits for the workers, however the caller leaves.
class Workers {
public:
    explicit Workers(PoolState& state) : state_(state) {}
    ~Workers() {
        {
            std::lock_guard lock(state_.mutex);
            state_.stopping = true;
        }
        for (auto& thread : threads_) thread.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    std::vector<std::thread>& threads() { return threads_; }

private:
    PoolState& state_;
    std::vector<std::thread> threads_;
};

void GenerateOneByOne(int width, const std::vector<ThumbnailRequest>& requests, const ThumbnailFinished& finished) {
    for (std::size_t i = 0; i < requests.size(); ++i) {
        GenerateThumbnail(width, requests[i].source, requests[i].dest);
        if (finished) finished(i);
    }
}

}  // namespace

unsigned DefaultThumbnailThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int count = 0;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) count = CPU_COUNT(&allowed);
    if (count <= 0) count = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(static_cast<unsigned>(std::max(count, 1)), 1u, kMaxDefaultThreads);
}

void GenerateThumbnails(int width, const std::vector<ThumbnailRequest>& requests, const ThumbnailFinished& finished,
                        unsigned threads) {
    if (threads == 0) threads = DefaultThumbnailThreads();
    const std::size_t workerCount = std::min<std::size_t>(threads, requests.size());
    if (workerCount <= 1) return GenerateOneByOne(width, requests, finished);

    PoolState state(requests.size());
    Workers workers(state);
    for (std::size_t w = 0; w < workerCount; ++w)
        workers.threads().emplace_back(Work, std::ref(state), width, std::cref(requests));

    for (std::size_t i = 0; i < requests.size(); ++i) {
        std::exception_ptr error;
        {
            std::unique_lock lock(state.mutex);
            state.finishedOne.wait(lock, [&] { return state.done[i]; });
            error = state.errors[i];
        }
        if (error) std::rethrow_exception(error);  // Workers stops the rest on the way out
        if (finished) finished(i);
    }
}

}  // namespace pm
