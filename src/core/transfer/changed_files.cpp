#include "transfer/changed_files.h"

#include <algorithm>
#include <system_error>

#include "platform/content_hash.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/usable_processors.h"
#include "transfer/ftp_listing.h"

namespace pm {

ChangedFiles ChangedFiles::SendAll(const std::filesystem::path& recordPath) {
    std::error_code ignored;
    std::filesystem::remove(recordPath, ignored);
    return ChangedFiles(recordPath, false);
}

ChangedFiles ChangedFiles::SendChanged(const std::filesystem::path& recordPath, const std::vector<std::string>& listing,
                                       Warn warn) {
    ChangedFiles files(recordPath, true);
    files.warn_ = std::move(warn);
    bool anyRead = false;
    bool anyUnread = false;
    for (const std::string& line : listing) {
        const auto entry = ParseListingLine(line);
        anyRead = anyRead || entry.has_value();
        // "total 12" is no entry.
        anyUnread = anyUnread || (!entry && line.rfind("total ", 0) != 0);
        if (entry && !entry->isFolder) files.remote_[entry->name] = entry->size;
    }
    // Nothing of the server's copies is known: every file goes, and the user is told why.
    if (anyUnread && !anyRead && files.warn_)
        files.warn_("The server's folder listing cannot be read, so every file is sent.");
    if (auto record = ReadSentRecord(recordPath)) {
        // What the server no longer holds needs no record: it is sent whatever it says.
        for (auto& [name, file] : *record) {
            if (files.remote_.contains(name)) files.record_.emplace(name, std::move(file));
        }
    }
    return files;
}

ChangedFiles ChangedFiles::SendAllRecording(const std::filesystem::path& recordPath,
                                            const std::vector<std::string>& listing, Warn warn) {
    ChangedFiles files = SendChanged(recordPath, listing, std::move(warn));
    files.sendEverything_ = true;
    return files;
}

int ChangedFiles::Prune(const std::set<std::string>& made,
                        const std::function<bool(const std::string& remoteName)>& remove) {
    if (!on_) return 0;
    std::vector<std::string> stale;
    for (const auto& [name, file] : record_) {
        if (!made.contains(name)) stale.push_back(name);
    }
    int removed = 0;
    for (const std::string& name : stale) {
        if (!remove(name)) continue;
        record_.erase(name);
        remote_.erase(name);
        Keep(DroppedLine(name));
        ++removed;
    }
    return removed;
}

bool ChangedFiles::NeedsSending(const std::filesystem::path& local, const std::string& remoteName) {
    if (!on_) return true;
    pending_.erase(remoteName);
    const auto hash = ahead_ ? ahead_->Hash(local) : FileContentHash(local);
    const auto size = FileSize(local);
    // A file that cannot be read goes, so that its put reports why.
    if (!hash || !size || !CanRecordName(remoteName)) return true;
    const auto recorded = record_.find(remoteName);
    const auto remote = remote_.find(remoteName);
    if (!sendEverything_ && recorded != record_.end() && recorded->second.hash == *hash &&
        recorded->second.size == *size && remote != remote_.end() && remote->second == *size) {
        return false;
    }
    pending_[remoteName] = SentFile{*size, *hash};
    if (recorded != record_.end()) {
        // While the file is on its way the server's copy is neither the old one nor the
        // new: the record must not vouch for it should the put fail.
        record_.erase(recorded);
        Keep(DroppedLine(remoteName));
    }
    return true;
}

void ChangedFiles::HashAhead(std::vector<std::filesystem::path> locals) {
    constexpr unsigned kMostThreads = 4;  // past that the disk, not the hashing, sets the pace
    if (on_) ahead_ = std::make_unique<HashesAhead>(std::move(locals), std::min(UsableProcessors(), kMostThreads));
}

void ChangedFiles::Sent(const std::string& remoteName) {
    const auto sent = pending_.find(remoteName);
    if (!on_ || sent == pending_.end()) return;
    record_[remoteName] = sent->second;
    remote_[remoteName] = sent->second.size;
    Keep(SentLine(remoteName, sent->second));
    pending_.erase(sent);
}

void ChangedFiles::Keep(const std::string& line) {
    if (!writable_) return;
    try {
        // The first change of this upload writes the record afresh, as it now stands;
        // each later one adds its line.
        if (rewritten_) {
            AppendToSentRecord(recordPath_, line);
        } else {
            WriteSentRecord(recordPath_, record_);
            rewritten_ = true;
        }
    } catch (const Error& error) {
        // An old record left behind could vouch for files this upload replaced.
        writable_ = false;
        std::error_code failed;
        std::filesystem::remove(recordPath_, failed);
        if (!warn_) return;
        if (failed) {
            warn_(std::string(error.what()) + " Delete \"" + recordPath_.string() +
                  "\" before the next upload of changed files, so that it sends every file of this folder.");
        } else {
            warn_(std::string(error.what()) + " The next upload of changed files sends every file of this folder.");
        }
    }
}

}  // namespace pm
