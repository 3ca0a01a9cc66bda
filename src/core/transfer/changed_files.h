#pragma once
// Which files an upload sends to one remote folder. With "Send only changed files" (or
// the command line's --changed) a file goes only when it differs from what was sent there
// before: its content hash is not the one recorded, the server lacks it, or the server's
// copy has another size. Every file confirmed sent is recorded at once (a line added to
// the record), so an upload that stops half way still counts what went. Without the
// setting every file goes, as always.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "transfer/hashes_ahead.h"
#include "transfer/sent_record.h"

namespace pm {

class ChangedFiles {
public:
    using Warn = std::function<void(const std::string& text)>;

    // Every file is sent. A record kept for the folder is removed: what this upload
    // sends makes it untrue, and a later upload of changed files must not trust it.
    static ChangedFiles SendAll(const std::filesystem::path& recordPath);
    // Every file is sent, and each one confirmed is recorded, so that files the album no
    // longer makes can be removed later (Prune). The record read from recordPath keeps
    // naming the files listing still shows.
    static ChangedFiles SendAllRecording(const std::filesystem::path& recordPath,
                                         const std::vector<std::string>& listing, Warn warn);
    // Only changed files are sent. listing is the folder's detailed listing; the record
    // is read from recordPath, and none, or one that cannot be read, sends everything.
    // warn tells when the record cannot be written (the upload goes on).
    static ChangedFiles SendChanged(const std::filesystem::path& recordPath, const std::vector<std::string>& listing,
                                    Warn warn);

    // Whether local must be sent as remoteName.
    bool NeedsSending(const std::filesystem::path& local, const std::string& remoteName);
    // Hashes locals ahead on a few threads, for the calls of NeedsSending that follow,
    // in that order; nothing without the setting.
    void HashAhead(std::vector<std::filesystem::path> locals);
    // The file last asked about under remoteName went: it is recorded and the record
    // written. Nothing is recorded without the setting.
    void Sent(const std::string& remoteName);
    // After every file of the folder went: each file the record names that is not among
    // made (the names this upload sent or found unchanged) is deleted with remove, which
    // returns whether the server deleted it; a deletion confirmed leaves the record at
    // once. Nothing is removed without a record. Returns how many files were deleted.
    int Prune(const std::set<std::string>& made, const std::function<bool(const std::string& remoteName)>& remove);

private:
    ChangedFiles(std::filesystem::path recordPath, bool on) : recordPath_(std::move(recordPath)), on_(on) {}
    // Brings the record on the disk up to record_, line being the change just made.
    void Keep(const std::string& line);

    std::filesystem::path recordPath_;
    bool on_;
    bool sendEverything_ = false;  // recording, but sending every file
    bool writable_ = true;
    bool rewritten_ = false;
    SentFiles record_;
    // Remote file name to its size, for the files the listing shows.
    std::map<std::string, std::optional<std::uint64_t>> remote_;
    // What NeedsSending found for the files it said must go.
    std::map<std::string, SentFile> pending_;
    std::unique_ptr<HashesAhead> ahead_;
    Warn warn_;
};

}  // namespace pm
