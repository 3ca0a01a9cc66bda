// Progressive decodes into memory kept between pictures: the rows come out as libjpeg's
// own memory gives them, whatever the memory held before, and so do its errors.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "images/decode_memory.h"
#include "images/jpeg_reader.h"
#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// Every row of the file, or the error that ended the decode.
struct Decoded {
    // Three bytes for each pixel, row after row from the top. After an error it still holds the
    // rows read before it, so broken files can be compared as well.
    std::vector<std::uint8_t> rows;
    // Stays empty when the decode went through.
    std::string error;
};

// A null memory leaves the reader to libjpeg's own allocation, the reference for the comparisons.
// Otherwise the optional must hold a buffer, since it is dereferenced unchecked, and that buffer
// must outlive the call.
Decoded DecodeAll(const std::filesystem::path& path, std::optional<std::vector<std::byte>>* memory) {
    Decoded decoded;
    try {
        JpegReader reader(path);
        // Offered before Start, so that the reader knows the memory by the time decoding begins.
        if (memory) reader.KeepWholePictureIn(**memory);
        reader.Start();
        std::vector<std::uint8_t> row(static_cast<std::size_t>(reader.size().width) * 3);
        for (int y = 0; y < reader.size().height; ++y) {
            reader.ReadRow(row.data());
            decoded.rows.insert(decoded.rows.end(), row.begin(), row.end());
        }
        // Inside the try block, so an error raised only at the end counts as part of the result.
        reader.Finish();
    } catch (const Error& e) {
        decoded.error = e.what();
    }
    return decoded;
}

TEST(CoefficientMemory, DecodesAsLibjpegsOwnMemoryWhateverItHeld) {
    test::TempFolder dir;
    // Neither side is a multiple of 8 (203 = 25 * 8 + 3, 141 = 17 * 8 + 5), so the right and
    // bottom edges have partly filled blocks.
    const test::Picture picture = test::PatternPicture(203, 141, 7);
    const std::string progressive = test::EncodeJpeg(picture, 90, true);
    test::JpegForm sampled422;
    sampled422.lumaV = 1;
    sampled422.progressive = true;
    sampled422.restartInterval = 3;
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"progressive", progressive},
        {"progressive 4:2:2 with restarts", test::EncodeJpegAs(picture, sampled422)},
        {"progressive grey", test::EncodeJpeg(test::GreyPatternPicture(90, 61), 90, true)},
        // Scans missing: libjpeg shows the coefficients it never received as zero.
        {"cut after a few scans", progressive.substr(0, progressive.size() / 3)},
        {"cut in the first scan", progressive.substr(0, progressive.size() / 12)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const auto path = dir / "p.jpg";
        test::WriteText(path, file.bytes);
        // Asked of a separate reader that is never started; the figure sizes both the ample and
        // the small buffer below.
        const std::int64_t need = JpegReader(path).WholePictureBytes();
        ASSERT_GT(need, 0);
        const Decoded own = DecodeAll(path, nullptr);
        // Zeros alone could hide a place that is never cleared, because missing coefficients count
        // as zero. The other two fills would show up in the rows if old contents leaked through.
        for (const int fill : {0x00, 0x5A, 0xFF}) {
            SCOPED_TRACE(fill);
            // Made afresh for each fill and slightly larger than needed, so a lack of room can't
            // be what is tested here.
            std::optional<std::vector<std::byte>> memory(std::vector<std::byte>(static_cast<std::size_t>(need) + 64));
            std::memset(memory->data(), fill, memory->size());
            const Decoded kept = DecodeAll(path, &memory);
            EXPECT_EQ(kept.error, own.error);
            // Compared inside EXPECT_TRUE, which keeps the picture's bytes out of the failure
            // message.
            EXPECT_TRUE(kept.rows == own.rows);
        }
        // Memory too small is left alone.
        std::optional<std::vector<std::byte>> small(std::vector<std::byte>(static_cast<std::size_t>(need) / 2));
        std::memset(small->data(), 0x77, small->size());
        const Decoded beside = DecodeAll(path, &small);
        EXPECT_EQ(beside.error, own.error);
        EXPECT_TRUE(beside.rows == own.rows);
        // Every byte must still have its fill: the reader may not write even a part of the picture
        // into memory that can't hold all of it.
        EXPECT_TRUE(std::all_of(small->begin(), small->end(), [](std::byte b) { return b == std::byte{0x77}; }));
    }
}

TEST(DecodeMemoryBlocks, ABlockLetGoIsDecodedIntoAgainWithinTheBudget) {
    DecodeMemory memory(1000);
    {
        // The inner scope ends the hold, which gives the block back. Moving a hold hands over the
        // same block, with the same address and size, and makes no new one.
        DecodeMemory::Hold hold = memory.Take(600);
        const std::span<std::byte> block = hold.Memory();
        ASSERT_EQ(block.size(), 600u);
        DecodeMemory::Hold moved = std::move(hold);
        EXPECT_EQ(moved.Memory().data(), block.data());
        EXPECT_EQ(moved.Memory().size(), 600u);
    }
    // The hold is a temporary that ends with the statement, so the block is free again for the
    // next line. Memory() gives the block's whole 600 bytes, not the 500 asked for.
    EXPECT_EQ(memory.Take(500).Memory().size(), 600u) << "the block let go, which it fits";
    EXPECT_EQ(memory.BlocksMade(), 1);
    EXPECT_EQ(memory.Take(700).Memory().size(), 700u) << "a new block: the spare one is too small";
    EXPECT_EQ(memory.BlocksMade(), 2);
    // A picture beyond the whole budget is decoded alone, and its block not kept.
    EXPECT_EQ(memory.Take(5000).Memory().size(), 5000u);
    EXPECT_EQ(memory.Take(5000).Memory().size(), 5000u);
    // Two blocks from before and one for each request of 5000: the second could not reuse the
    // first.
    EXPECT_EQ(memory.BlocksMade(), 4);
    // A request for nothing gets an empty span and makes no block.
    EXPECT_TRUE(memory.Take(0).Memory().empty());
    EXPECT_EQ(memory.BlocksMade(), 4);
}

TEST(DecodeMemoryBudget, FollowsTheFreeMemoryAndTheWorkers) {
    constexpr std::int64_t kMB = std::int64_t{1} << 20;
    // The expected budget is the smaller of one share per worker and half the free memory: 1000 MB
    // free gives 500 MB, below eight shares. With nothing free it is 1, not 0.
    const struct {
        std::int64_t available;
        unsigned workers;
        std::int64_t budget;
    } cases[] = {
        {16384 * kMB, 8, 8 * kDecodeMemoryPerWorker},  // plenty: every worker its share
        {16384 * kMB, 1, kDecodeMemoryPerWorker},
        {16384 * kMB, 0, kDecodeMemoryPerWorker},  // counted as one
        {1000 * kMB, 8, 500 * kMB},                // half of what is free
        {0, 8, 1},                                 // then each decode runs alone
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeMemoryBudget(c.available, c.workers), c.budget) << c.available;
}

TEST(DecodeMemoryBudget, ReadsMemAvailableInKilobytes) {
    // The result is in bytes, so the figure is multiplied by 1024. MemFree stands before it with a
    // smaller number and must not be taken instead.
    EXPECT_EQ(MemAvailableBytes("MemTotal:       24677152 kB\nMemFree:          466016 kB\n"
                                "MemAvailable:   20698112 kB\nBuffers:            1032 kB\n"),
              std::int64_t{20698112} * 1024);
    // Without the MemAvailable line, or without a number in it, there is no answer at all; MemFree
    // is no substitute.
    EXPECT_EQ(MemAvailableBytes("MemTotal:       24677152 kB\nMemFree:          466016 kB\n"), std::nullopt);
    EXPECT_EQ(MemAvailableBytes("MemAvailable:   lots\n"), std::nullopt);
    EXPECT_EQ(MemAvailableBytes(""), std::nullopt);
}

}  // namespace
}  // namespace pm
