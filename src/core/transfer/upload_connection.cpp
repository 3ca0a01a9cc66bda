/*
 * Drives one FtpClient through an upload: log in, enter or make the album root, enter section
 * folders, put files, then clear away what the album no longer makes. folder_ tracks the place:
 * empty text in the album root, a name below it, or unset while the place is unknown. GoToFolder
 * plans its move from it, and a login unsets it together with the root's listing. FilesToSend, Put
 * and RemoveStaleFiles act on the current folder, so one must be entered first.
 */
#include "transfer/upload_connection.h"

#include <algorithm>
#include <utility>

#include "platform/cancellation.h"
#include "platform/error.h"
#include "transfer/ftp_listing.h"
#include "transfer/remote_listing.h"

namespace pm {
namespace {

FtpClient& RequireClient(FtpClient* client) {
    if (!client) throw Error("There is no FTP client to upload with.");
    return *client;
}

}  // namespace

// The event functions hold progress by reference and client_ refers to the caller's client, so
// both must outlive this object; the destructor still uses the client.
UploadConnection::UploadConnection(FtpClient* client, UploadTarget target, Progress& progress)
    : target_(std::move(target)),
      client_(RequireClient(client)),
      transferEvents_{.workBegin = [&progress](std::int64_t total) { progress.WorkBegin(total); },
                      .work = [&progress](std::int64_t done) { progress.Work(done); },
                      .workEnd = {}} {}

UploadConnection::UploadConnection(FtpClient* client, UploadTarget target)
    : target_(std::move(target)), client_(RequireClient(client)) {}

UploadConnection::~UploadConnection() { client_.Disconnect(); }

void UploadConnection::RequireConnected() const {
    if (!client_.Connected()) {
        throw Error("The connection to " + target_.login.host + " was closed before the files could be sent.");
    }
}

void UploadConnection::Disconnect() {
    folder_.reset();
    client_.Disconnect();
}

MissingAlbumRoot::MissingAlbumRoot(const std::string& reply)
    : Error(reply +
            "\n\nCreate the folder on your web space first, or correct \"Album Root\" on the Online Settings tab."),
      reply_(reply) {}

// Forgets the place, the root listing and the made folders before connecting, so a Connect that
// throws leaves no state of the previous login behind.
void UploadConnection::Login(std::function<void()> answered) {
    folder_.reset();
    rootListing_.reset();
    madeFolders_.clear();
    client_.Connect(target_.login, {.connected = std::move(answered), .disconnected = {}});
}

void UploadConnection::ConnectToAlbumRoot() {
    Login();
    EnterRootFromLogin();
}

// Tries the root first and asks createMissingRoot just when entering failed while still connected;
// a lost connection is passed on, because it says nothing about whether the folder exists.
void UploadConnection::EnterRootFromLogin() {
    try {
        client_.ChangeDir(target_.albumRoot);
        folder_ = "";
    } catch (const Cancelled&) {
        throw;
    } catch (const Error& error) {
        // A fresh web space has no album folder yet.
        if (!client_.Connected()) throw;
        const std::string question =
            "The folder " + target_.albumRoot + " does not exist on " + target_.login.host + ". Create it?";
        if (!target_.createMissingRoot || !target_.createMissingRoot(question)) throw MissingAlbumRoot(error.what());
        MakeAlbumRoot();
        folder_ = "";
    }
}

void UploadConnection::EnterAlbumRoot() {
    if (!client_.Connected()) Login();
    if (!folder_)
        EnterRootFromLogin();
    else
        GoToFolder("");
}

// Builds one path for the whole move. From folder "a" to "b" it is "../b", from "a" to the root
// "..", and from the login folder the album root with "/b" added. A single ".." is enough as long
// as folder names are one level deep.
void UploadConnection::GoToFolder(const std::string& folder) {
    if (!client_.Connected()) ConnectToAlbumRoot();
    if (folder_ == folder) return;
    // One change of folder, not one a step: with SFTP each is a listing of the folder.
    const std::string down = folder.empty() ? "" : "/" + folder;
    if (!folder_)
        client_.EnterKnownDir(target_.albumRoot + down);
    else if (folder_->empty())
        client_.EnterKnownDir(folder);
    else
        client_.EnterKnownDir(".." + down);
    folder_ = folder;
}

// For "web/album" where just "web" exists, "web" is entered, then "album" is refused, made and
// entered. Empty parts from doubled or trailing slashes are skipped, and a leading slash starts at
// the server's root instead of the login folder.
void UploadConnection::MakeAlbumRoot() {
    // Each folder of the path that is there is entered, each that is not is made.
    const std::string& root = target_.albumRoot;
    if (!root.empty() && root.front() == '/') client_.ChangeDir("/");
    std::size_t start = 0;
    while (start < root.size()) {
        const std::size_t end = std::min(root.find('/', start), root.size());
        const std::string folder = root.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) continue;
        try {
            client_.ChangeDir(folder);
        } catch (const Cancelled&) {
            throw;
        } catch (const Error&) {
            if (!client_.Connected()) throw;
            client_.MakeDir(folder);
            client_.ChangeDir(folder);
        }
    }
}

void UploadConnection::EnterSectionFolder(const std::string& sectionName) {
    EnterAlbumRoot();
    // One listing per connection, not one per file or section.
    if (!rootListing_) rootListing_ = client_.List(transferEvents_);
    // The listing is not read again after a folder is made, so madeFolders_ answers for the
    // folders made since.
    if (madeFolders_.contains(sectionName) || ListingShowsFolder(*rootListing_, sectionName)) {
        client_.ChangeDir(sectionName);
        folder_ = sectionName;
        return;
    }
    try {
        client_.MakeDir(sectionName);
    } catch (const Cancelled&) {
        throw;
    } catch (const Error& refused) {
        // The folder may be there under a name the listing shows otherwise (another encoding,
        // a listing cut short): the server refuses to make it again. Entering it settles it.
        if (!client_.Connected()) throw;
        try {
            client_.ChangeDir(sectionName);
        } catch (const Error&) {
            throw Error(std::string(refused.what()) + " Changing into it was refused too.");
        }
        folder_ = sectionName;
        return;
    }
    madeFolders_.insert(sectionName);
    client_.ChangeDir(sectionName);
    folder_ = sectionName;
}

// The function given to PutWithRetry brings a new attempt back into the section folder; unsetting
// folder_ first makes EnterAlbumRoot start from the login folder. The file is counted once, after
// the put succeeded, however many attempts it took.
void UploadConnection::PutStagingFile(const std::filesystem::path& local, const std::string& sectionName) {
    PutWithRetry(client_, local, local.filename().string(), transferEvents_, [this, &sectionName] {
        folder_.reset();
        EnterSectionFolder(sectionName);
    });
    if (target_.filesSent) ++*target_.filesSent;
}

void UploadConnection::Put(const std::filesystem::path& local, const std::string& remoteName) {
    client_.Put(local, remoteName, transferEvents_);
    if (target_.filesSent) ++*target_.filesSent;
}

// The record is looked up by connection kind, host, port, user and path; the password is not
// passed on, so changing it leaves the same record in use.
std::filesystem::path UploadConnection::RecordPath(const std::string& path) const {
    const FtpLogin& login = target_.login;
    const RemoteFolder folder{.connection = std::string(ConnectionWord(login.connection)),
                              .host = login.host,
                              .port = login.port,
                              .user = login.user,
                              .path = path};
    return SentRecordPath(target_.sentRecordsDir, folder);
}

// A listing costs a request, so it is made just when the answer depends on it: sending changed
// files, or pruning while all are sent. With neither option SendAll gets the record path alone.
ChangedFiles UploadConnection::FilesToSend(const std::string& path) {
    const std::filesystem::path record = RecordPath(path);
    if (!target_.sendChangedOnly && target_.prune)
        return ChangedFiles::SendAllRecording(record, client_.List(transferEvents_), target_.warn);
    if (!target_.sendChangedOnly) return ChangedFiles::SendAll(record);
    return ChangedFiles::SendChanged(record, client_.List(transferEvents_), target_.warn);
}

void UploadConnection::RemoveStaleFiles(ChangedFiles& changed, const std::set<std::string>& made) {
    if (!target_.prune) return;
    // The function's result tells Prune whether the file is gone: a refusal gives a warning and
    // false, while a cancel or a lost connection ends the pruning.
    changed.Prune(made, [this](const std::string& name) {
        try {
            client_.Delete(name);
            return true;
        } catch (const Cancelled&) {
            throw;
        } catch (const Error& error) {
            if (!client_.Connected()) throw;
            if (target_.warn) target_.warn(error.what());
            return false;
        }
    });
}

void UploadConnection::RemoveStaleFolders(const std::set<std::string>& sections) {
    if (!target_.prune) return;
    EnterAlbumRoot();
    std::vector<std::string> folders;
    for (const std::string& line : client_.List(transferEvents_)) {
        const auto entry = ParseListingLine(line);
        if (entry && entry->isFolder && entry->name != "." && entry->name != ".." && !sections.contains(entry->name))
            folders.push_back(entry->name);
    }
    for (const std::string& folder : folders) {
        const std::string path = target_.albumRoot + "/" + folder;
        if (!std::filesystem::exists(RecordPath(path))) continue;
        client_.ChangeDir(folder);
        ChangedFiles changed = FilesToSend(path);
        // With no names in made, every file the record names counts as stale.
        RemoveStaleFiles(changed, {});
        bool empty = true;
        for (const std::string& line : client_.List(transferEvents_)) {
            const auto entry = ParseListingLine(line);
            // A line that cannot be parsed counts as content, so the folder is kept when in doubt.
            empty = empty && entry && (entry->name == "." || entry->name == "..");
        }
        client_.ChangeDir("..");
        if (!empty) continue;
        try {
            client_.RemoveDir(folder);
            std::error_code ignored;
            std::filesystem::remove(RecordPath(path), ignored);
        } catch (const Cancelled&) {
            throw;
        } catch (const Error& error) {
            if (!client_.Connected()) throw;
            if (target_.warn) target_.warn(error.what());
        }
    }
}

std::string UploadConnection::TargetText(const std::string& remoteName) const {
    return target_.login.host + "/" + target_.albumRoot + "/" + remoteName;
}

}  // namespace pm
