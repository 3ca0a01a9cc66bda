#pragma once
// Named pipes for tests of readers given a path that is not a regular file. Opening a
// pipe the usual way waits until something opens it for writing.
#include <filesystem>
#include <functional>

namespace pm::test {

// Makes a named pipe at path; fails the test when it cannot.
void MakeNamedPipe(const std::filesystem::path& path);

// Runs read, which is expected to give up on pipe at once. Returns false when it was
// still waiting after a few seconds; the pipe is then opened for writing and closed so
// that read ends and the test can go on. An exception thrown by read is passed on.
bool ReturnsWithoutAWriter(const std::filesystem::path& pipe, const std::function<void()>& read);

}  // namespace pm::test
