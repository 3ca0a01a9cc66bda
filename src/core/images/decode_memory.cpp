/*
 * Shares one memory budget among decodes running at once and recycles their buffers. Take blocks
 * until a request fits and returns a Hold. The Hold fetches its block through BlockOf only when
 * Memory is first called, and on release it passes the block to Keep and wakes the waiters. The
 * held and spare byte counts and the spare list are shared by all threads and change only under
 * mutex_, while large blocks are allocated and freed outside it.
 */
#include "images/decode_memory.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace pm {

std::int64_t DecodeMemoryBudget(std::int64_t available, unsigned workers) {
    const std::int64_t most = kDecodeMemoryPerWorker * std::max(workers, 1u);
    // The floor of 1 keeps the budget positive even when available is 0. With 1 GiB available and
    // 4 workers, half is 512 MiB, below the 768 MiB cap, so 512 MiB is the result.
    return std::clamp<std::int64_t>(available / 2, 1, most);
}

std::optional<std::int64_t> MemAvailableBytes(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemAvailable:";
    for (std::size_t at = 0; at < meminfo.size();) {
        std::size_t end = meminfo.find('\n', at);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(at, end - at);
        // For a last line without a newline this steps past the end, which stops the loop.
        at = end + 1;
        if (!line.starts_with(kKey)) continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        std::int64_t kilobytes = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        // from_chars skips no spaces, hence the loop above. What follows the digits must be
        // exactly " kB": "MemAvailable: 2048 kB" gives 2097152, and any other ending gives none.
        if (error != std::errc() || kilobytes < 0 || std::string_view(rest, line.data() + line.size()) != " kB")
            return std::nullopt;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

std::int64_t DefaultDecodeMemoryBudget(unsigned workers) {
    std::ifstream file("/proc/meminfo");
    const std::string meminfo{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (const auto available = MemAvailableBytes(meminfo)) return DecodeMemoryBudget(*available, workers);
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return kDecodeMemoryPerWorker;
    // The quarter taken here is halved again in DecodeMemoryBudget, which makes the eighth.
    return DecodeMemoryBudget(std::int64_t{pages} * pageSize / 4, workers);
}

DecodeMemory::Hold& DecodeMemory::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        // Must come before the members are overwritten, or the bytes held so far would never be
        // subtracted from held_.
        Release();
        memory_ = other.memory_;
        bytes_ = other.bytes_;
        block_ = std::move(other.block_);
        blockBytes_ = other.blockBytes_;
        other.memory_ = nullptr;
    }
    return *this;
}

std::span<std::byte> DecodeMemory::Hold::Memory() {
    if (!memory_ || bytes_ <= 0) return {};
    if (!block_) {
        Block block = memory_->BlockOf(bytes_);
        block_ = std::move(block.bytes);
        blockBytes_ = block.size;
    }
    // The span is the block's full size, so a reused block can make it longer than bytes_.
    return {block_.get(), static_cast<std::size_t>(blockBytes_)};
}

void DecodeMemory::Hold::Release() {
    if (!memory_) return;
    Block dropped;  // let go after the lock
    {
        std::lock_guard lock(memory_->mutex_);
        // Subtracted before Keep runs, so that its budget check doesn't count this hold's bytes
        // twice.
        memory_->held_ -= bytes_;
        if (block_) dropped = memory_->Keep({std::move(block_), blockBytes_});
    }
    // Waiters want different amounts, so each must test its own condition again.
    memory_->released_.notify_all();
    memory_ = nullptr;
}

DecodeMemory::Block DecodeMemory::BlockOf(std::int64_t bytes) {
    std::vector<Block> tooSmall;  // let go after the lock
    {
        std::lock_guard lock(mutex_);
        // The smallest spare block it fits in.
        auto best = spare_.end();
        for (auto it = spare_.begin(); it != spare_.end(); ++it)
            if (it->size >= bytes && (best == spare_.end() || it->size < best->size)) best = it;
        if (best != spare_.end()) {
            Block block = std::move(*best);
            spare_.erase(best);
            spareBytes_ -= block.size;
            return block;
        }
        // Spare blocks too small for this picture would only add to what is kept.
        tooSmall.swap(spare_);
        spareBytes_ = 0;
        ++blocksMade_;
    }
    // Not cleared: every decode says what it needs cleared.
    return {std::unique_ptr<std::byte[]>(new std::byte[static_cast<std::size_t>(bytes)]), bytes};
}

DecodeMemory::Block DecodeMemory::Keep(Block block) {
    // What is held and what is kept stay within the budget together; a block beyond it
    // (as a picture larger than the whole budget needs) goes back to the system.
    if (held_ + spareBytes_ + block.size > budget_) return block;
    spareBytes_ += block.size;
    spare_.push_back(std::move(block));
    return {};
}

DecodeMemory::Hold DecodeMemory::Take(std::int64_t bytes) {
    if (bytes <= 0) return {};
    std::unique_lock lock(mutex_);
    // With a budget of 100 and 60 held, a request for 50 waits and one for 40 goes ahead.
    released_.wait(lock, [&] { return held_ == 0 || held_ + bytes <= budget_; });
    held_ += bytes;
    peak_ = std::max(peak_, held_);
    return {this, bytes};
}

std::int64_t DecodeMemory::Peak() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

int DecodeMemory::BlocksMade() const {
    std::lock_guard lock(mutex_);
    return blocksMade_;
}

}  // namespace pm
