#pragma once
// One operation's connection to the album's FTP server. It is closed when the object
// goes, also when the operation stops on an error, so the next operation can connect.
#include <filesystem>
#include <string>

#include "publish/changed_files.h"
#include "publish/publish_context.h"

namespace pm {

class UploadConnection {
public:
    // Takes the album's upload client (a pm::Error when there is none) and routes its
    // work events to the second bar of the progress.
    explicit UploadConnection(PublishContext& context);
    ~UploadConnection();
    UploadConnection(const UploadConnection&) = delete;
    UploadConnection& operator=(const UploadConnection&) = delete;

    // Connects with the album's host, user name and password and the preferences' port
    // and passive mode, then changes into the album root.
    void ConnectToAlbumRoot();
    // ConnectToAlbumRoot, then one listing: makes the section's folder when the listing
    // does not show it, and changes into it.
    void EnterSectionFolder(const std::string& sectionName);
    // Puts a file of a staging folder; a failed put is tried again after a reconnect
    // into the same section folder, a bounded number of times.
    void PutStagingFile(const std::filesystem::path& local, const std::string& sectionName);
    // Puts a file once.
    void Put(const std::filesystem::path& local, const std::string& remoteName);

    // What to send to the folder the connection is in, path as reached from the login
    // folder: only changed files when the album or the command line asks for it (the
    // folder is listed for that), else every file.
    ChangedFiles FilesToSend(const std::string& path);

    bool Connected() const { return client_.Connected(); }
    // Throws pm::Error when the connection was lost after the folder was entered: the
    // files would otherwise silently not be sent.
    void RequireConnected() const;
    void Disconnect();

    // The target text of the progress: host/root/remoteName.
    std::string TargetText(const std::string& remoteName) const;

private:
    PublishContext& context_;
    FtpClient& client_;
    FtpEvents previousEvents_;
};

}  // namespace pm
