#pragma once
// Handing a file, web address or mail link to the desktop's default "open" action.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pm {

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // Opens target (a path, URL or "mailto:" link); does not wait and ignores the result.
    virtual void Open(const std::string& target) = 0;
    // Starts a program with one argument (the theme editor with a catalogue index).
    virtual void Start(const std::filesystem::path& program, const std::vector<std::string>& args) = 0;
};

// Starts xdg-open (or the program) directly, never through a shell, so no character of
// the target can change what runs.
class XdgDesktopOpener : public DesktopOpener {
public:
    // Told when target could not be opened: the opener is missing, or it gave up within
    // kFailureWindowSeconds (no browser registered, or one that fails at once). Open
    // never waits for that: the handler is called later, on a thread of its own.
    using FailureHandler = std::function<void(const std::string& target)>;
    static constexpr int kFailureWindowSeconds = 20;

    explicit XdgDesktopOpener(FailureHandler onFailure = {}, std::string opener = "xdg-open");
    void Open(const std::string& target) override;
    void Start(const std::filesystem::path& program, const std::vector<std::string>& args) override;

private:
    FailureHandler onFailure_;
    std::string opener_;
};

// What the user is told when no web browser could be started for target (a page's path
// or a web address), with target on a line of its own to copy.
std::string NoBrowserMessage(const std::string& target);

// Runs program with args detached from this process; false when it could not be started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

// Runs program with args and, on a thread of its own, calls done with true when it exits
// with status 0 within windowSeconds (or outlives them), false when it could not be
// started or failed within them. Returns at once.
void SpawnWatched(const std::string& program, const std::vector<std::string>& args, int windowSeconds,
                  std::function<void(bool succeeded)> done);

}  // namespace pm
