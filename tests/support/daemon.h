#pragma once
// A server program the tests start in the foreground (sshd, vsftpd), its output in a file,
// stopped when this goes.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace pm::test {

class Daemon {
public:
    Daemon() = default;
    ~Daemon() { Stop(); }
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;

    // Runs args (a program's full path first) with its standard output and error in
    // output, its input from /dev/null, or from output too where outputOnInput (a
    // program that writes its start-up errors there). Throws when it cannot be run.
    void Start(const std::vector<std::string>& args, const std::filesystem::path& output, bool outputOnInput = false);

    enum class Wait { Ready, Ended, TimedOut };
    // Waits until something takes connections on the loopback port, the program ends, or
    // limit passes, when it is stopped.
    Wait UntilPortTakesConnections(int port, std::chrono::seconds limit = std::chrono::seconds(15));

    // Ends the program (SIGTERM) and waits for it; nothing when it is not running.
    void Stop();

private:
    pid_t pid_ = -1;
};

}  // namespace pm::test
