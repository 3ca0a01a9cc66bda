#pragma once
// The content hashes of a folder's files, worked out ahead on a few threads in the order
// the upload asks for them: an unchanged album's upload is mostly the hashing of its
// photos, which one thread would do one file after the other.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pm {

class HashesAhead {
public:
    // Starts hashing files, at most threads at a time (at least 1).
    HashesAhead(std::vector<std::filesystem::path> files, unsigned threads);
    // Stops the hashing not begun yet and waits for the rest.
    ~HashesAhead();
    HashesAhead(const HashesAhead&) = delete;
    HashesAhead& operator=(const HashesAhead&) = delete;

    // FileContentHash of file: waits for it when it is one of the files, else hashes it now.
    std::optional<std::string> Hash(const std::filesystem::path& file);

private:
    void Work();

    std::vector<std::filesystem::path> files_;
    std::unordered_map<std::string, std::size_t> indexOf_;
    std::vector<std::optional<std::string>> hashes_;
    std::vector<bool> done_;
    std::size_t next_ = 0;  // the first file no thread took yet
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable hashed_;
    std::vector<std::thread> threads_;
};

}  // namespace pm
