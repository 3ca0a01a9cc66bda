#pragma once
// The Huffman-coded picture data of a JPEG scan, read block by block. Of a sequential scan
// each block either into its 64 coefficients, exactly as libjpeg decodes them, or passed
// over, keeping only the DC value that the blocks after it are coded against. Of a
// progressive scan (jpeg_entropy_progressive.cpp) every block's part of the coefficients,
// kept only for the blocks asked for; of the others only which coefficients are not zero,
// which the refinement scans after it are coded against. Anything libjpeg would have to
// repair or warn about (a code no table holds, a marker in the middle of the data, a
// restart marker out of turn, data that ends early, fill bytes before a data byte) is
// reported as a failure instead.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include <jpeglib.h>

namespace pm {

// Zigzag order to natural order, with 16 more entries for runs that go past the last
// coefficient: libjpeg writes those into the last one, and so must this.
inline constexpr std::array<std::uint8_t, 80> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13,
    6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
    39, 46, 53, 60, 61, 54, 47, 55, 62, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63};

// A value of size bits as the number it codes; without a branch, since its sign is as
// good as random.
inline int ExtendValue(std::uint32_t value, int size) {
    const auto v = static_cast<int>(value);
    return v + (((v - (1 << (size - 1))) >> 31) & static_cast<int>((~0u << size) + 1u));
}

enum class HuffmanCoding {
    Dc,
    SequentialAc,
    // Symbols without a size but with a run below 15 start runs of blocks that end at once.
    ProgressiveAc,
};

class HuffmanTable {
public:
    // False for a table libjpeg refuses (more than 256 codes, codes that do not fit their
    // lengths, a DC table with a category above 15).
    bool Build(const JHUFF_TBL& table, HuffmanCoding coding);

private:
    friend class EntropyReader;
    // The symbol whose code starts the top of the available low bits of bits, and its
    // code's length; -1 for none.
    int Symbol(std::uint32_t bits, int available, int& length) const;
    void BuildRuns();
    static constexpr int kLookBits = 9;
    // By the next kLookBits bits: the code's length << 8 | its symbol; 0 for longer codes.
    std::array<std::uint16_t, 1 << kLookBits> fast_{};
    // Decoding in one step, by the next kValueBits bits, where code and value together fit
    // them: the value << 16 (a signed 16-bit number), the coefficients the symbol moves on
    // << 8 (0: the block ends), its size << 4 and the bits of code and value. 0 where they
    // do not fit, and for a run of 16 zeros.
    static constexpr int kValueBits = 10;
    std::array<std::uint32_t, 1 << kValueBits> decode_{};
    // The same for passing over AC coefficients: the bits of code and value together, and
    // << 8 how many coefficients the symbol moves on (0: the block ends); 0 for longer codes.
    std::array<std::uint16_t, 1 << kLookBits> skip_{};
    // Passing over several AC symbols at once: by the next kRunBits bits, the bits of the
    // whole symbols (codes and values) they hold, | 16 when the last ends the block, |
    // << 5 the coefficients they move on; 64 moves and no bits when not even one symbol fits.
    static constexpr int kRunBits = 12;
    std::array<std::uint16_t, 1 << kRunBits> run_{};
    std::array<std::int32_t, 18> maxCode_{};  // by length: the largest code, -1 for none
    std::array<std::int32_t, 17> offset_{};   // by length: added to a code to index values_
    std::array<std::uint8_t, 256> values_{};
};

// One block of a sequential scan's MCU: its tables and the DC prediction it updates.
struct McuBlock {
    const HuffmanTable* dc;
    const HuffmanTable* ac;
    int* lastDc;
};

// Where a progressive scan puts one block's part.
struct BlockTarget {
    std::int16_t* coefficients;  // the block in natural order; null for one not kept
    // Bit k: the coefficient at zigzag position k is not zero so far. Null for a block the
    // scans of one component do not hold (MCU padding, coded only in interleaved DC scans).
    std::uint64_t* nonzero;
    int component;  // of the scan, for its DC table and prediction
};

// The coefficients a progressive AC scan codes: zigzag positions first to last, and the
// bit they are coded from (successive approximation).
struct SpectralBand {
    int first;
    int last;
    int shift;
};

class EntropyReader {
public:
    // buffered: bytes already read from file that come first (libjpeg's buffer after the
    // scan header); the rest is read from file as needed.
    EntropyReader(std::span<const std::uint8_t> buffered, std::FILE* file);
    // Reads buffered, then the bytes of the open file fd from offset from up to offset to,
    // where they lie in the file: several readers may read parts of one file at once.
    EntropyReader(std::span<const std::uint8_t> buffered, int fd, std::int64_t from, std::int64_t to);

    // Decodes one block's coefficients in natural order (block zeroed by the caller).
    // dc is the component's last DC value and is updated; largest is set to a bound on
    // the size of every coefficient. False on bad data.
    bool DecodeBlock(const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc, std::int16_t* block,
                     int& largest);
    // Reads one block, keeping only its DC value.
    bool SkipBlock(const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc);
    // Reads count whole MCUs of the blocks layout gives, keeping only their DC values.
    bool SkipMcus(std::span<const McuBlock> layout, int count);

    // Progressive scans, over blocks in the order they are coded. dc and eobRun carry over
    // from one call to the next, up to a restart marker. dcTables and dc are by the scan's
    // components.
    bool DecodeDcFirst(std::span<const BlockTarget> blocks, const HuffmanTable* const* dcTables, int* dc, int shift);
    bool DecodeDcRefinement(std::span<const BlockTarget> blocks, int shift);
    bool DecodeAcFirst(std::span<const BlockTarget> blocks, const HuffmanTable& table, SpectralBand band,
                       unsigned& eobRun);
    bool DecodeAcRefinement(std::span<const BlockTarget> blocks, const HuffmanTable& table, SpectralBand band,
                            unsigned& eobRun);

    // Whether the data so far is not what a clean file holds: bits past its end were used
    // (it ran short), or 0xFF fill bytes stood before a data byte rather than a marker.
    bool Unclean() const { return count_ < zeros_ || fillBeforeData_; }

    // At the end of a restart interval: the padding bits, then restart marker number n.
    bool TakeRestartMarker(int n);
    // After the last block: the padding bits, then the end-of-image marker.
    bool TakeEndOfImage();
    // After a scan's last block: the padding bits, then any marker; its code, -1 for
    // anything else.
    int TakeMarkerAfterScan();
    // After a marker with a segment: the segment's bytes after its length; false for a
    // length below 2 or a file that ends first. The data of a scan follows its segment.
    bool TakeSegment(std::vector<std::uint8_t>& body);

private:
    // What the block loops keep in registers: the bit buffer and the read position. The
    // members hold them between calls and for the slow paths.
    struct Cursor {
        std::uint64_t bits;  // the next bits, from the top; below count all zero
        int count;
        std::size_t pos;
    };
    Cursor Load() const { return {bits_, count_, pos_}; }
    void Store(const Cursor& c) {
        bits_ = c.bits;
        count_ = c.count;
        pos_ = c.pos;
    }

    // Makes at least 56 bits ahead, real or zeros past the data's end. Inlined into every
    // block loop, whose cost it is a good part of.
    [[gnu::always_inline]] void Refill(Cursor& c) {
        // Most of the time eight bytes lie ahead with no 0xFF among them: whole bytes up
        // to 56 bits or more are taken at once; before a 0xFF, the bytes up to it.
        if (!atMarker_ && end_ - c.pos >= 8) {
            std::uint64_t next = 0;
            std::memcpy(&next, buffer_.data() + c.pos, 8);
            next = __builtin_bswap64(next);
            const std::uint64_t flipped = ~next;  // a byte 0xFF becomes a zero byte
            // The high bit of every zero byte and maybe of the byte before one: the first
            // byte marked is never after the first zero byte.
            const std::uint64_t ones = (flipped - 0x0101010101010101ULL) & ~flipped & 0x8080808080808080ULL;
            int take = (63 - c.count) >> 3;
            if (ones != 0) take = std::min(take, __builtin_clzll(ones) >> 3);
            if (take > 0) {
                c.bits |= next >> c.count;
                c.count += take * 8;
                c.pos += static_cast<std::size_t>(take);
                c.bits &= ~std::uint64_t{0} << (64 - c.count);
            }
            if (c.count >= 56) return;
        }
        Store(c);
        RefillByBytes();
        c = Load();
    }
    void RefillByBytes();
    bool LoadMore();
    static void Drop(Cursor& c, int bits) {
        c.bits <<= bits;
        c.count -= bits;
    }
    // The next size bits (1 to 16) as a number.
    static std::uint32_t TakeBits(Cursor& c, int size) {
        const auto value = static_cast<std::uint32_t>(c.bits >> (64 - size));
        Drop(c, size);
        return value;
    }
    // The next symbol of table; -1 for a code it does not hold. 16 bits must be ahead.
    static int NextSymbol(Cursor& c, const HuffmanTable& table) {
        const std::uint16_t entry = table.fast_[c.bits >> (64 - HuffmanTable::kLookBits)];
        if (entry == 0) return SlowSymbol(c, table);
        Drop(c, entry >> 8);
        return entry & 0xFF;
    }
    static int SlowSymbol(Cursor& c, const HuffmanTable& table);
    [[gnu::always_inline]] bool DecodeDc(Cursor& c, const HuffmanTable& table, int& dc);
    bool DecodeBlock(Cursor& c, const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc, std::int16_t* block,
                     int& largest);
    [[gnu::always_inline]] bool SkipBlock(Cursor& c, const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc);
    bool AcFirstBlock(Cursor& c, const HuffmanTable& table, SpectralBand band, unsigned& eobRun,
                      const BlockTarget& block);
    bool AcRefinementBlock(Cursor& c, const HuffmanTable& table, SpectralBand band, unsigned& eobRun,
                           const BlockTarget& block);
    [[gnu::always_inline]] void TakeCorrections(Cursor& c, std::uint64_t positions, std::int16_t* coefficients,
                                                int shift);
    bool PaddingOnlyLeft() const;
    int TakeAnyMarker();
    bool TakeMarker(int marker);
    bool Have(std::size_t bytes);

    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::FILE* file_ = nullptr;
    int fd_ = -1;  // read from instead of file_ where set, from fdNext_ up to fdEnd_
    std::int64_t fdNext_ = 0;
    std::int64_t fdEnd_ = 0;
    bool fileDone_ = false;
    std::uint64_t bits_ = 0;  // the next bits, from the top; below count_ all zero
    int count_ = 0;
    int zeros_ = 0;          // bits of count_ that lie past the data (at a marker or the file's end)
    bool atMarker_ = false;  // pos_ is at 0xFF followed by a marker code
    bool fillBeforeData_ = false;
};

// Inline, for the block loops of both kinds of scan.
inline bool EntropyReader::DecodeDc(Cursor& c, const HuffmanTable& table, int& dc) {
    Refill(c);
    const std::uint32_t entry = table.decode_[c.bits >> (64 - HuffmanTable::kValueBits)];
    if (entry != 0) {
        Drop(c, static_cast<int>(entry & 15));
        dc += static_cast<std::int32_t>(entry) >> 16;
    } else {
        const int size = NextSymbol(c, table);
        if (size < 0) return false;
        if (size != 0) dc += ExtendValue(TakeBits(c, size), size);
    }
    // libjpeg keeps a 16-bit coefficient and stops at an int overflow; a real picture
    // comes nowhere near either.
    return dc >= -32768 && dc <= 32767;
}

}  // namespace pm
