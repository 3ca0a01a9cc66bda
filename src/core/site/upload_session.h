#pragma once
// The connections of one upload command, kept from folder to folder: the upload client's
// connection and the further ones that send files at the same time. A command run inside
// another (each section of "Upload Album", its album index) joins the session of the outer
// one, so an album goes over one set of connections; the outermost session closes them.
#include <memory>

#include "site/publish_context.h"
#include "transfer/parallel_puts.h"
#include "transfer/upload_connection.h"

namespace pm {

// What the sessions of one command share.
struct OpenUpload;

class UploadSession {
public:
    explicit UploadSession(PublishContext& context);
    ~UploadSession();
    UploadSession(const UploadSession&) = delete;
    UploadSession& operator=(const UploadSession&) = delete;

    // The upload client's connection, logged in; the further connections start to log in
    // once it is (a server that takes one connection a login must take this one).
    UploadConnection& Connect();
    // The puts over the session's connections (after Connect).
    ParallelPuts& Puts();
    const UploadTarget& Target() const;
    // Closes the connections of a session this one opened; one joined stays open.
    void Close();

private:
    PublishContext& context_;
    std::unique_ptr<OpenUpload> own_;
    OpenUpload* open_;
};

}  // namespace pm
