#pragma once
// A real web server on 127.0.0.1 for tests: Python's http.server serving a folder of the
// test's own (tests/support/http_server.py), or one that takes connections and never
// answers. Ended when the object is destroyed.
#include <filesystem>
#include <string>

#include "support/server_process.h"
#include "support/temp_folder.h"

namespace pm::test {

class HttpTestServer {
public:
    enum class Mode { Serve, Silent };
    // Starts the server and waits (at most 15 s) for its port; throws on failure.
    explicit HttpTestServer(Mode mode = Mode::Serve);
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return process_.Port(); }
    // The folder served; the test fills it.
    const std::filesystem::path& Root() const { return root_; }
    // "http://127.0.0.1:PORT/"
    std::string Address() const;

private:
    TempFolder folder_;
    std::filesystem::path root_;
    ServerProcess process_;  // after the folders: ended before they are removed
};

}  // namespace pm::test
