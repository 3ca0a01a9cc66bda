#pragma once
// A test server run from a Python script of tests/support: it prints the port it listens on
// as its first line, and ends by itself when its standard input closes.
#include <filesystem>
#include <string>
#include <vector>

namespace pm::test {

class ServerProcess {
public:
    // Starts script with arguments, its standard error into errorLog (nowhere when empty),
    // and waits at most 15 s for its port. Throws std::runtime_error saying why.
    ServerProcess(const std::filesystem::path& script, const std::vector<std::string>& arguments,
                  const std::filesystem::path& errorLog);
    // Kills the server and waits for it.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }

private:
    void Stop();

    int pid_ = -1;
    int stdinFd_ = -1;
    int port_ = 0;
};

}  // namespace pm::test
