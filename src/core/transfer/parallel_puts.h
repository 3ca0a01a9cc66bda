#pragma once
// Files sent over several connections at once. The operation's own connection sends too; the
// target's further connections (up to its number of simultaneous transfers) log in on their
// own threads as soon as the puts are made, and are kept from folder to folder. A server that
// refuses one of them is told of once, and the files go over the connections it took.
// Everything the user sees and every record of what was sent is done on the operation's
// thread: Put and Wait draw the progress and report the confirmed files there.
//
// With one connection a put is made at once, on the calling thread, as a plain loop would.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/progress.h"
#include "transfer/upload_connection.h"

namespace pm {

struct PutJob {
    // The folder below the album root the file goes to ("" for the root), which is there.
    std::string folder;
    std::filesystem::path local;
    std::string remoteName;
    // A file of a staging folder: a failed put is tried again on a fresh connection.
    bool retry = false;
    // Shown (ShowStatus) when the put starts; nothing when caption is empty.
    std::string caption{};
    std::string fileText{};
    std::string toText{};
    // Called on the operation's thread once the server has the file.
    std::function<void()> sent{};
};

class ParallelPuts {
public:
    // first: the operation's connection, logged in. Between a Put and the return of the next
    // Wait or Stop it belongs to the puts: the caller leaves it alone.
    ParallelPuts(UploadConnection& first, const UploadTarget& target, Progress& progress);
    // Stops as Stop does, without reporting what is left.
    ~ParallelPuts();
    ParallelPuts(const ParallelPuts&) = delete;
    ParallelPuts& operator=(const ParallelPuts&) = delete;

    // Sends job's file, or queues it; waits while enough files are waiting already.
    // Throws what stopped an earlier put.
    void Put(PutJob job);
    // Returns once the server has every file put so far; throws the first failure (after
    // every other connection has finished the file it was sending) or, when heedCancel is
    // set and the user asked to stop, Cancelled (the files waiting are dropped).
    void Wait(bool heedCancel = true);
    // After a failure or Cancel: the connections finish or give up the files they are
    // sending, waiting files are dropped, and the files confirmed meanwhile are reported.
    void Stop() noexcept;
    // The further connections close (each on its own thread, as closing waits for the
    // server); the destructor waits for them.
    void Release() noexcept;

private:
    struct Worker;

    bool Parallel() const { return !workers_.empty(); }
    void Send(UploadConnection& connection, const PutJob& job, const TransferEvents& events) const;
    void RunWorker(Worker& worker);
    // On the operation's thread: reports what the workers did since the last call.
    void Report();
    void StopWorkers() noexcept;

    UploadConnection& first_;
    UploadTarget target_;
    Progress& progress_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PutJob> waiting_;
    std::vector<PutJob> done_;     // confirmed, not yet reported
    std::vector<PutJob> started_;  // started, their status not yet shown
    std::int64_t unfinished_ = 0;  // queued or being sent
    std::exception_ptr failure_;   // the first put that failed
    bool stopping_ = false;
    int refused_ = 0;  // further connections the server did not take
    int opening_ = 0;  // further connections still being opened
    bool fallbackTold_ = false;
    std::vector<std::unique_ptr<Worker>> workers_;
};

// The text that tells of a server that took fewer connections than were asked for.
std::string FewerConnectionsText(const std::string& host, int asked, int taken);

}  // namespace pm
