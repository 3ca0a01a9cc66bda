#pragma once
// One operation's connection to the album's server. It is closed when the object goes,
// also when the operation stops on an error, so the next operation can connect.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/progress.h"
#include "transfer/changed_files.h"
#include "transfer/ftp_client.h"

namespace pm {

// Where an upload goes and what it may skip.
struct UploadTarget {
    FtpLogin login;
    // The album's folder on the server, as reached from the login folder.
    std::string albumRoot;
    // Only changed files are sent (the album's "Send only changed files" or --changed).
    bool sendChangedOnly = false;
    // Files the records name and the album no longer makes are removed after a complete
    // upload of their folder (the album's "Remove files the album no longer has", --prune).
    bool prune = false;
    // Where the records of sent files are kept.
    std::filesystem::path sentRecordsDir;
    // Tells of something left out on the way (a record that cannot be written); may stay empty.
    std::function<void(const std::string& text)> warn;
    // Counts the files sent, when set: an upload that sent none says that nothing had changed.
    std::int64_t* filesSent = nullptr;
    // Asked, with the question to show, when the album root is missing on the server: true
    // makes it with the folders above it. Left empty, a missing album root is an error.
    std::function<bool(const std::string& question)> createMissingRoot{};
    // Set when the user asks the upload to stop: no connection starts another file; each
    // finishes the one it is sending, so that no file on the server is left cut short.
    const CancelFlag* cancel = nullptr;
    // Files sent at once, each over a connection of its own ("Simultaneous transfers"), when
    // makeClient makes the clients of the further connections.
    int connections = 1;
    std::function<std::unique_ptr<FtpClient>()> makeClient{};
    // Where the number of connections the server took is kept when it took fewer than were
    // asked for, so that the next folder asks for no more; may stay empty.
    int* serverConnectionLimit = nullptr;
};

// The album root is missing on the server and was not made.
class MissingAlbumRoot : public Error {
public:
    // reply: why the server could not enter it.
    explicit MissingAlbumRoot(const std::string& reply);
    const std::string& Reply() const { return reply_; }

private:
    std::string reply_;
};

class UploadConnection {
public:
    // Takes the upload client (a pm::Error when there is none); every transfer of the
    // connection drives the second bar of the progress.
    UploadConnection(FtpClient* client, UploadTarget target, Progress& progress);
    // A connection whose transfers report nothing of their own (the caller passes events).
    UploadConnection(FtpClient* client, UploadTarget target);
    ~UploadConnection();
    UploadConnection(const UploadConnection&) = delete;
    UploadConnection& operator=(const UploadConnection&) = delete;

    // Connects with the target's login, then changes into the album root; a missing root is
    // made when the target's createMissingRoot says so, else MissingAlbumRoot is thrown.
    void ConnectToAlbumRoot();
    // Connects with the target's login and stays in the login folder; answered, when set,
    // is called once the server has answered, before the login.
    void Login(std::function<void()> answered = {});
    // Into the album root: logs in when not connected, then in from the login folder as
    // ConnectToAlbumRoot does, or up from the folder the connection is in.
    void EnterAlbumRoot();
    // Into folder below the album root ("" for the root itself), which another connection
    // has entered or made, from wherever the connection is; connects first when it is not
    // connected.
    void GoToFolder(const std::string& folder);
    // EnterAlbumRoot, then one listing of the root (once a login): makes the section's folder
    // when the listing does not show it, and changes into it.
    void EnterSectionFolder(const std::string& sectionName);
    // Puts a file of a staging folder; a failed put is tried again after a reconnect
    // into the same section folder, a bounded number of times.
    void PutStagingFile(const std::filesystem::path& local, const std::string& sectionName);
    // Puts a file once.
    void Put(const std::filesystem::path& local, const std::string& remoteName);
    // What to send to the folder the connection is in, path as reached from the login
    // folder: only changed files when the target asks for it (the folder is listed for
    // that), else every file.
    ChangedFiles FilesToSend(const std::string& path);
    // After a complete upload of the folder the connection is in, when the target prunes:
    // deletes there what changed's record names and made does not. A deletion the server
    // refuses is told through the target's warn and left in the record.
    void RemoveStaleFiles(ChangedFiles& changed, const std::set<std::string>& made);
    // When the target prunes: connects to the album root and, in each folder there that is
    // not one of sections, removes the files the records say were sent there, then the
    // folder itself when that leaves it empty. A folder no record names is not touched.
    void RemoveStaleFolders(const std::set<std::string>& sections);
    bool Connected() const { return client_.Connected(); }
    FtpClient& Client() { return client_; }
    // Throws pm::Error when the connection was lost after the folder was entered: the
    // files would otherwise silently not be sent.
    void RequireConnected() const;
    void Disconnect();
    // The target text of the progress: host/root/remoteName.
    std::string TargetText(const std::string& remoteName) const;

private:
    // From the login folder into the album root, made when it is missing and the target's
    // createMissingRoot says so.
    void EnterRootFromLogin();
    // Makes the album root, folder by folder, from the login folder; ends in it.
    void MakeAlbumRoot();
    // The record of what was sent to the folder path (as reached from the login folder).
    std::filesystem::path RecordPath(const std::string& path) const;

    UploadTarget target_;
    FtpClient& client_;
    TransferEvents transferEvents_;
    // The folder below the album root the connection is in; none while it is elsewhere
    // (in the login folder, or not connected).
    std::optional<std::string> folder_;
    // The album root's listing, read once a login, and the folders made there since.
    std::optional<std::vector<std::string>> rootListing_;
    std::set<std::string> madeFolders_;
};

}  // namespace pm
