/*
 * Starts a Python web server script on a folder made for it, and builds the address from the port
 * the process reports.
 */
#include "support/http_test_server.h"

#include <vector>

#include "support/test_paths.h"

namespace pm::test {

namespace {

std::filesystem::path MadeFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> ServerArguments(const std::filesystem::path& root, HttpTestServer::Mode mode) {
    std::vector<std::string> arguments = {root.string()};
    if (mode == HttpTestServer::Mode::Silent) arguments.emplace_back("--silent");
    return arguments;
}

}  // namespace

// Members are initialised in the order they are declared: the temporary folder, then the site
// folder inside it, then the process, which needs root_ to exist and be set for its arguments.
HttpTestServer::HttpTestServer(Mode mode)
    : root_(MadeFolder(folder_ / "site")),
      process_(SourceDir() / "tests" / "support" / "http_server.py", ServerArguments(root_, mode), {}) {}

std::string HttpTestServer::Address() const { return "http://127.0.0.1:" + std::to_string(Port()) + "/"; }

}  // namespace pm::test
