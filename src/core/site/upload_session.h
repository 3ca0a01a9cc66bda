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

    // The upload client's connection (connected by the caller).
    UploadConnection& Connection();
    // The puts over the session's connections; the further connections log in when they are
    // first asked for, so the connection must be logged in by then.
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
