/*
 * Lends the context's FTP client to one operation: the constructor adds progress handlers to it,
 * and the destructor disconnects it and puts the earlier handlers back. A folder must be entered
 * before files are put or FilesToSend is called, since those act on the folder the client is in.
 * Files that went are counted in the context's filesSent. The object keeps references to the
 * context and the client, so both must outlive it.
 */
#include "publish/upload_connection.h"

#include "platform/error.h"
#include "publish/album_login.h"
#include "publish/remote_listing.h"

namespace pm {
namespace {

// Called from the initializer list, so a missing client throws before client_ is bound and before
// any handler is changed.
FtpClient& RequireClient(PublishContext& context) {
    if (!context.uploadClient) throw Error("There is no FTP client to upload with.");
    return *context.uploadClient;
}

}  // namespace

UploadConnection::UploadConnection(PublishContext& context)
    : context_(context), client_(RequireClient(context)), previousEvents_(client_.Events()) {
    // Starting from a copy keeps the client's other handlers in force; only workBegin and work are
    // replaced.
    FtpEvents events = previousEvents_;
    Progress& progress = context_.progress;
    events.workBegin = [&progress](std::int64_t total) { progress.WorkBegin(total); };
    events.work = [&progress](std::int64_t done) { progress.Work(done); };
    client_.SetEvents(std::move(events));
}

UploadConnection::~UploadConnection() {
    client_.Disconnect();
    // The handlers set by the constructor refer to the progress, so they must not stay in a client
    // that may outlive it.
    client_.SetEvents(previousEvents_);
}

void UploadConnection::RequireConnected() const {
    if (!client_.Connected()) {
        throw Error("The connection to " + context_.album.ftpHost + " was closed before the files could be sent.");
    }
}

void UploadConnection::Disconnect() { client_.Disconnect(); }

void UploadConnection::ConnectToAlbumRoot() {
    const Album& album = context_.album;
    client_.Connect(AlbumLogin(album, context_.ftp));
    try {
        client_.ChangeDir(album.ftpAlbumRoot);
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
    if (!ListingShowsFolder(client_.List(), sectionName)) client_.MakeDir(sectionName);
    client_.ChangeDir(sectionName);
}

void UploadConnection::PutStagingFile(const std::filesystem::path& local, const std::string& sectionName) {
    // A new connection does not start in the section's folder, so the retry is given
    // EnterSectionFolder, which connects and walks there again.
    PutWithRetry(client_, local, local.filename().string(), [this, &sectionName] { EnterSectionFolder(sectionName); });
    // Reached only when the put did not throw, so a file counts once however many tries it took.
    ++context_.filesSent;
}

void UploadConnection::Put(const std::filesystem::path& local, const std::string& remoteName) {
    client_.Put(local, remoteName);
    ++context_.filesSent;
}

ChangedFiles UploadConnection::FilesToSend(const std::string& path) {
    const FtpLogin login = AlbumLogin(context_.album, context_.ftp);
    // These five values choose the record file, so the same path under another user or port has a
    // record of its own.
    const RemoteFolder folder{.connection = std::string(ConnectionWord(login.connection)),
                              .host = login.host,
                              .port = login.port,
                              .user = login.user,
                              .path = path};
    const std::filesystem::path record = SentRecordPath(context_.SentRecordsDir(), folder);
    if (!context_.SendsChangedOnly()) return ChangedFiles::SendAll(record);
    // List shows the folder the client is in, so path must name that very folder; otherwise one
    // folder's record would be compared with another's files.
    return ChangedFiles::SendChanged(record, client_.List(), context_.warn);
}

std::string UploadConnection::TargetText(const std::string& remoteName) const {
    return context_.album.ftpHost + "/" + context_.album.ftpAlbumRoot + "/" + remoteName;
}

}  // namespace pm
