#include "transfer/parallel_puts.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "platform/cancellation.h"
#include "platform/error.h"

namespace pm {
namespace {

// How often the operation's thread draws the bars while files are on their way.
constexpr std::chrono::milliseconds kReportInterval{50};

// Files waiting for a connection, per connection: enough that none waits for the next file
// to be made ready, few enough that a cancelled upload has not made many for nothing.
constexpr std::size_t kWaitingPerConnection = 2;

}  // namespace

struct ParallelPuts::Worker {
    std::unique_ptr<FtpClient> ownClient;  // none for the operation's own connection
    std::unique_ptr<UploadConnection> ownConnection;
    UploadConnection* connection = nullptr;
    // The file being sent: its size and the bytes gone so far.
    std::atomic<bool> sending{false};
    std::atomic<std::int64_t> size{0};
    std::atomic<std::int64_t> bytes{0};
    std::thread thread;
};

std::string FewerConnectionsText(const std::string& host, int asked, int taken) {
    return "The server " + host + " took only " + std::to_string(taken) + " of " + std::to_string(asked) +
           " simultaneous transfers; the files go over " + std::to_string(taken) +
           (taken == 1 ? " connection." : " connections.");
}

ParallelPuts::ParallelPuts(UploadConnection& first, const UploadTarget& target, Progress& progress)
    : first_(first), target_(target), progress_(progress) {
    if (target_.connections <= 1 || !target_.makeClient) return;
    // The further connections only enter folders the first one has made; they ask nobody
    // anything and count nothing (the operation's thread does, as files are confirmed).
    UploadTarget further = target_;
    further.createMissingRoot = {};
    further.filesSent = nullptr;
    further.warn = {};
    auto own = std::make_unique<Worker>();
    own->connection = &first_;
    workers_.push_back(std::move(own));
    for (int i = 1; i < target_.connections; ++i) {
        auto worker = std::make_unique<Worker>();
        worker->ownClient = target_.makeClient();
        if (!worker->ownClient) break;
        worker->ownConnection = std::make_unique<UploadConnection>(worker->ownClient.get(), further);
        worker->connection = worker->ownConnection.get();
        workers_.push_back(std::move(worker));
    }
    opening_ = static_cast<int>(workers_.size()) - 1;
    for (auto& worker : workers_) worker->thread = std::thread([this, w = worker.get()] { RunWorker(*w); });
}

ParallelPuts::~ParallelPuts() { StopWorkers(); }

void ParallelPuts::Send(UploadConnection& connection, const PutJob& job, const TransferEvents& events) const {
    try {
        connection.GoToFolder(job.folder);
    } catch (const Cancelled&) {
        throw;
    } catch (const Error&) {
        // A connection idle since the last folder may have been closed by the server.
        if (!job.retry) throw;
        connection.Disconnect();
        connection.GoToFolder(job.folder);
    }
    FtpClient& client = connection.Client();
    if (!job.retry) {
        client.Put(job.local, job.remoteName, events);
        return;
    }
    PutWithRetry(client, job.local, job.remoteName, events, [&connection, &job] { connection.GoToFolder(job.folder); });
}

void ParallelPuts::RunWorker(Worker& worker) {
    // Each further connection is closed on its own thread: closing waits for the server.
    struct Close {
        Worker& worker;
        ~Close() {
            if (worker.ownConnection) worker.ownConnection->Disconnect();
        }
    } close{worker};
    if (worker.ownClient) {
        bool refused = false;
        bool cancelled = false;
        try {
            worker.connection->Login();
        } catch (const Cancelled&) {
            cancelled = true;
        } catch (...) {
            // Servers limit the connections of a login or an address: the greeting is a
            // refusal (421), the login fails (530), or nobody answers.
            refused = true;
        }
        const std::lock_guard lock(mutex_);
        --opening_;
        if (refused) ++refused_;
        changed_.notify_all();
        if (refused || cancelled) return;
    }
    const TransferEvents events{.workBegin =
                                    [&worker](std::int64_t total) {
                                        worker.size = total;
                                        worker.bytes = 0;
                                    },
                                .work = [&worker](std::int64_t done) { worker.bytes = done; },
                                .workEnd = {}};
    for (;;) {
        PutJob job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            job = std::move(waiting_.front());
            waiting_.pop_front();
            PutJob shown{.folder = job.folder,
                         .local = job.local,
                         .remoteName = job.remoteName,
                         .caption = job.caption,
                         .fileText = job.fileText,
                         .toText = job.toText};
            started_.push_back(std::move(shown));
            worker.size = 0;
            worker.bytes = 0;
            worker.sending = true;
        }
        std::exception_ptr failure;
        try {
            Send(*worker.connection, job, events);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        worker.sending = false;
        --unfinished_;
        if (failure) {
            if (!failure_) failure_ = failure;
            stopping_ = true;
        } else {
            done_.push_back(std::move(job));
        }
        changed_.notify_all();
        if (failure) return;
    }
}

void ParallelPuts::Report() {
    std::vector<PutJob> done;
    std::vector<PutJob> started;
    std::int64_t size = 0;
    std::int64_t bytes = 0;
    bool tellFallback = false;
    int taken = 0;
    {
        const std::lock_guard lock(mutex_);
        done.swap(done_);
        started.swap(started_);
        for (const auto& worker : workers_) {
            if (!worker->sending) continue;
            size += worker->size;
            bytes += worker->bytes;
        }
        if (!fallbackTold_ && opening_ == 0 && refused_ > 0) {
            fallbackTold_ = true;
            tellFallback = true;
            taken = static_cast<int>(workers_.size()) - refused_;
        }
    }
    if (tellFallback) {
        if (target_.serverConnectionLimit) *target_.serverConnectionLimit = taken;
        if (target_.warn) target_.warn(FewerConnectionsText(target_.login.host, target_.connections, taken));
    }
    for (const PutJob& job : started) {
        if (!job.caption.empty()) progress_.ShowStatus(job.caption, job.fileText, job.toText);
    }
    progress_.SetCurrentFileMaximum(size);
    progress_.SetCurrentFilePosition(bytes);
    for (PutJob& job : done) {
        if (target_.filesSent) ++*target_.filesSent;
        if (job.sent) job.sent();
    }
}

void ParallelPuts::Put(PutJob job) {
    if (!Parallel()) {
        if (!job.caption.empty()) progress_.ShowStatus(job.caption, job.fileText, job.toText);
        if (job.retry)
            first_.PutStagingFile(job.local, job.folder);
        else
            first_.Put(job.local, job.remoteName);
        if (job.sent) job.sent();
        return;
    }
    const std::size_t most = kWaitingPerConnection * workers_.size();
    for (;;) {
        Report();
        {
            std::unique_lock lock(mutex_);
            const bool cancelled = target_.cancel != nullptr && target_.cancel->Requested();
            if (!failure_ && !cancelled) {
                if (waiting_.size() < most) {
                    waiting_.push_back(std::move(job));
                    ++unfinished_;
                    changed_.notify_one();
                    return;
                }
                changed_.wait_for(lock, kReportInterval);
                continue;
            }
        }
        // What stopped the others stops this one: Wait says what it was.
        Wait();
    }
}

void ParallelPuts::Wait(bool heedCancel) {
    if (!Parallel()) return;
    for (;;) {
        Report();
        std::unique_lock lock(mutex_);
        const bool cancelled = heedCancel && target_.cancel != nullptr && target_.cancel->Requested();
        if (failure_ || cancelled || stopping_) {
            lock.unlock();
            Stop();
            lock.lock();
            if (failure_) std::rethrow_exception(failure_);
            throw Cancelled();
        }
        if (unfinished_ == 0) {
            // What was confirmed since the report above is reported before the caller goes on.
            lock.unlock();
            Report();
            return;
        }
        changed_.wait_for(lock, kReportInterval);
    }
}

void ParallelPuts::Stop() noexcept {
    if (!Parallel()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        unfinished_ -= static_cast<std::int64_t>(waiting_.size());
        waiting_.clear();
        changed_.notify_all();
    }
    StopWorkers();
    try {
        Report();
    } catch (...) {
        // The failure that stopped the puts is the one to report.
    }
}

void ParallelPuts::Release() noexcept {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

void ParallelPuts::StopWorkers() noexcept {
    Release();
    for (auto& worker : workers_) {
        if (worker->thread.joinable()) worker->thread.join();
    }
}

}  // namespace pm
