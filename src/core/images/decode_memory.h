#pragma once
// What decoders that hold a whole picture may take at once. A progressive (or any
// multi-scan) JPEG keeps the coefficients of the whole picture while it is decoded, about
// 70 MB for a 24-megapixel photo; several workers decoding such photos at once would
// multiply that. A decode waits here until its share fits beside the others'.
//
// The memory itself is kept here too: a block a decode let go is handed to the next one
// that fits in it, so that a build of many large photos does not ask the system for fresh
// pages (and fault each one in) for every photo.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pm {

// The most a decoder worker is given when memory is plentiful: the coefficients of a
// 32-megapixel photo with halved chroma, or of a 24-megapixel one with full chroma.
inline constexpr std::int64_t kDecodeMemoryPerWorker = std::int64_t{192} << 20;

// The budget for workers decoding at once with available bytes of memory free: half of
// what is free, at most kDecodeMemoryPerWorker for each worker.
std::int64_t DecodeMemoryBudget(std::int64_t available, unsigned workers);

// MemAvailable of a /proc/meminfo text, in bytes; none when it is not there.
std::optional<std::int64_t> MemAvailableBytes(std::string_view meminfo);

// DecodeMemoryBudget for what the machine has free now (/proc/meminfo; without it, an
// eighth of its physical memory).
std::int64_t DefaultDecodeMemoryBudget(unsigned workers);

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
        Hold(Hold&& other) noexcept
            : memory_(other.memory_),
              bytes_(other.bytes_),
              block_(std::move(other.block_)),
              blockBytes_(other.blockBytes_) {
            other.memory_ = nullptr;
        }
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        // Memory of at least the bytes held, to decode into until the hold goes: a block
        // an earlier hold let go when one fits, else a new one. Its contents are what the
        // last user left. Empty for a hold of nothing; throws std::bad_alloc.
        std::span<std::byte> Memory();

    private:
        friend class DecodeMemory;
        void Release();
        DecodeMemory* memory_ = nullptr;
        std::int64_t bytes_ = 0;
        std::unique_ptr<std::byte[]> block_;
        std::int64_t blockBytes_ = 0;
    };

    // Waits until bytes fit within the budget beside what is held, or until nothing is
    // held (a picture larger than the whole budget is decoded alone), and holds them.
    // 0 bytes never waits.
    Hold Take(std::int64_t bytes);

    std::int64_t budget() const { return budget_; }
    // The most that was ever held at once.
    std::int64_t Peak() const;
    // How many blocks were asked of the system.
    int BlocksMade() const;

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::int64_t size = 0;
    };
    Block BlockOf(std::int64_t bytes);
    // Keeps block as a spare when it fits the budget; otherwise gives it back. Called
    // with the lock held.
    Block Keep(Block block);

    const std::int64_t budget_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::int64_t held_ = 0;
    std::int64_t peak_ = 0;
    std::vector<Block> spare_;  // let go by earlier holds
    std::int64_t spareBytes_ = 0;
    int blocksMade_ = 0;
};

}  // namespace pm
