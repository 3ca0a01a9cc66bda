#pragma once
// The connections of one upload command, kept from folder to folder: the upload client's
// connection and the further ones that send files at the same time. A command run inside
// another (each section of "Upload Album", its album index) joins the session of the outer
// one, so an album goes over one set of connections; the outermost session closes them.
#include <functional>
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
    // Whether this session is part of an outer command's.
    bool Joined() const { return !own_; }
    // Whether files the album no longer makes are removed after each folder.
    bool Prunes() const;
    // What finishes the folder just sent (waiting for its last files), run before the
    // connections are next used or closed. It may throw what stopped those files.
    void FinishLater(std::function<void()> finish);
    // Finishes what FinishLater left, then closes the connections of a session this one
    // opened; one joined stays open.
    void Close();

private:
    void Finish();
    void CloseConnections() noexcept;

    PublishContext& context_;
    std::unique_ptr<OpenUpload> own_;
    OpenUpload* open_;
};

}  // namespace pm
