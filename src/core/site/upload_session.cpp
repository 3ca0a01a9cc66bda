#include "site/upload_session.h"

#include <optional>

namespace pm {

struct OpenUpload {
    explicit OpenUpload(PublishContext& context)
        : target(context.Target()), progress(context.progress), client(context.uploadClient) {}

    UploadTarget target;
    Progress& progress;
    FtpClient* client;
    std::optional<UploadConnection> connection;
    std::optional<ParallelPuts> puts;  // after connection: it goes first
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
    Close();
}

UploadConnection& UploadSession::Connect() {
    if (!open_->connection) open_->connection.emplace(open_->client, open_->target, open_->progress);
    UploadConnection& connection = *open_->connection;
    if (!connection.Connected()) connection.Login();
    if (!open_->puts) open_->puts.emplace(connection, open_->target, open_->progress);
    return connection;
}

ParallelPuts& UploadSession::Puts() {
    Connect();
    return *open_->puts;
}

const UploadTarget& UploadSession::Target() const { return open_->target; }

void UploadSession::Close() {
    if (!own_) return;
    // Every connection closes at once.
    if (own_->puts) own_->puts->Release();
    if (own_->connection) own_->connection->Disconnect();
    own_->puts.reset();
}

}  // namespace pm
