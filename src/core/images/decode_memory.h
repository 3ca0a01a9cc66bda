#pragma once
// What decoders that hold a whole picture may take at once. A progressive (or any
// multi-scan) JPEG keeps the coefficients of the whole picture while it is decoded, about
// 70 MB for a 24-megapixel photo; several workers decoding such photos at once would
// multiply that. A decode waits here until its share fits beside the others'.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace pm {

// The budget a picture pool gives its decoders: an eighth of the machine's memory, at
// most 256 MB.
std::int64_t DefaultDecodeMemoryBudget();

class DecodeMemory {
public:
    explicit DecodeMemory(std::int64_t budget) : budget_(budget) {}
    DecodeMemory(const DecodeMemory&) = delete;
    DecodeMemory& operator=(const DecodeMemory&) = delete;

    // Bytes held from Take until the hold goes.
    class Hold {
    public:
        Hold() = default;
        Hold(DecodeMemory* memory, std::int64_t bytes) : memory_(memory), bytes_(bytes) {}
        ~Hold() { Release(); }
        Hold(Hold&& other) noexcept : memory_(other.memory_), bytes_(other.bytes_) { other.memory_ = nullptr; }
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        void Release();
        DecodeMemory* memory_ = nullptr;
        std::int64_t bytes_ = 0;
    };

    // Waits until bytes fit within the budget beside what is held, or until nothing is
    // held (a picture larger than the whole budget is decoded alone), and holds them.
    // 0 bytes never waits.
    Hold Take(std::int64_t bytes);

    std::int64_t budget() const { return budget_; }
    // The most that was ever held at once.
    std::int64_t Peak() const;

private:
    const std::int64_t budget_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::int64_t held_ = 0;
    std::int64_t peak_ = 0;
};

}  // namespace pm
