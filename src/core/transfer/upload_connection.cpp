#include "transfer/upload_connection.h"

#include <utility>

#include "platform/error.h"
#include "transfer/remote_listing.h"

namespace pm {
namespace {

FtpClient& RequireClient(FtpClient* client) {
    if (!client) throw Error("There is no FTP client to upload with.");
    return *client;
}

}  // namespace

UploadConnection::UploadConnection(FtpClient* client, UploadTarget target, Progress& progress)
    : target_(std::move(target)),
      client_(RequireClient(client)),
      transferEvents_{.workBegin = [&progress](std::int64_t total) { progress.WorkBegin(total); },
                      .work = [&progress](std::int64_t done) { progress.Work(done); },
                      .workEnd = {}} {}

UploadConnection::~UploadConnection() { client_.Disconnect(); }

void UploadConnection::RequireConnected() const {
    if (!client_.Connected()) {
        throw Error("The connection to " + target_.login.host + " was closed before the files could be sent.");
    }
}

void UploadConnection::Disconnect() { client_.Disconnect(); }

void UploadConnection::ConnectToAlbumRoot() {
    client_.Connect(target_.login);
    try {
        client_.ChangeDir(target_.albumRoot);
    } catch (const Error& error) {
        // A fresh web space has no album folder yet; the album root is one the user makes.
        throw Error(std::string(error.what()) +
                    "\n\nCreate the folder on your web space first, or correct \"Album Root\" on the Online "
                    "Settings tab.");
    }
}

void UploadConnection::EnterSectionFolder(const std::string& sectionName) {
    ConnectToAlbumRoot();
    // One listing per connection, not one per file.
    if (ListingShowsFolder(client_.List(transferEvents_), sectionName)) {
        client_.ChangeDir(sectionName);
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
        return;
    }
    client_.ChangeDir(sectionName);
}

void UploadConnection::PutStagingFile(const std::filesystem::path& local, const std::string& sectionName) {
    PutWithRetry(client_, local, local.filename().string(), transferEvents_,
                 [this, &sectionName] { EnterSectionFolder(sectionName); });
}

void UploadConnection::Put(const std::filesystem::path& local, const std::string& remoteName) {
    client_.Put(local, remoteName, transferEvents_);
}

ChangedFiles UploadConnection::FilesToSend(const std::string& path) {
    const FtpLogin& login = target_.login;
    const RemoteFolder folder{.connection = std::string(ConnectionWord(login.connection)),
                              .host = login.host,
                              .port = login.port,
                              .user = login.user,
                              .path = path};
    const std::filesystem::path record = SentRecordPath(target_.sentRecordsDir, folder);
    if (!target_.sendChangedOnly) return ChangedFiles::SendAll(record);
    return ChangedFiles::SendChanged(record, client_.List(transferEvents_), target_.warn);
}

std::string UploadConnection::TargetText(const std::string& remoteName) const {
    return target_.login.host + "/" + target_.albumRoot + "/" + remoteName;
}

}  // namespace pm
