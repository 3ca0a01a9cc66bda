#include "site/upload_session.h"

#include <optional>
#include <utility>

namespace pm {

struct OpenUpload {
    explicit OpenUpload(PublishContext& context)
        : target(context.Target()), progress(context.progress), client(context.uploadClient) {}

    UploadTarget target;
    Progress& progress;
    FtpClient* client;
    std::optional<UploadConnection> connection;
    std::optional<ParallelPuts> puts;  // after connection: it goes first
    std::function<void()> finish;      // what FinishLater left
};

UploadSession::UploadSession(PublishContext& context) : context_(context), open_(context.uploadSession) {
    if (open_) return;
    own_ = std::make_unique<OpenUpload>(context);
    open_ = own_.get();
    context_.uploadSession = open_;
}

UploadSession::~UploadSession() {
    if (!own_) return;
    context_.uploadSession = nullptr;
    // Stopped on the way: what was left to finish is dropped with the connections.
    CloseConnections();
}

void UploadSession::Finish() {
    if (std::function<void()> finish = std::exchange(open_->finish, {})) finish();
}

void UploadSession::FinishLater(std::function<void()> finish) {
    Finish();
    open_->finish = std::move(finish);
}

bool UploadSession::Prunes() const { return open_->target.prune; }

UploadConnection& UploadSession::Connect() {
    Finish();
    if (!open_->connection) open_->connection.emplace(open_->client, open_->target, open_->progress);
    UploadConnection& connection = *open_->connection;
    OpenUpload& open = *open_;
    const auto startPuts = [&open] {
        if (!open.puts) open.puts.emplace(*open.connection, open.target, open.progress);
    };
    // Servers that limit the connections of a login (FTP servers, counting at the greeting
    // or the login) must take this one first. An SSH server takes or refuses a connection
    // before anyone logs in: there the further ones start as soon as it has answered.
    const bool early = open.target.login.connection == ConnectionKind::Sftp;
    if (!connection.Connected()) connection.Login(early ? std::function<void()>(startPuts) : nullptr);
    startPuts();
    return connection;
}

ParallelPuts& UploadSession::Puts() {
    Connect();
    return *open_->puts;
}

const UploadTarget& UploadSession::Target() const { return open_->target; }

void UploadSession::Close() {
    if (!own_) return;
    Finish();
    CloseConnections();
}

void UploadSession::CloseConnections() noexcept {
    // Every connection closes at once.
    if (own_->puts) own_->puts->Release();
    if (own_->connection) own_->connection->Disconnect();
    own_->puts.reset();
}

}  // namespace pm
