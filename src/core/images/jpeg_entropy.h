#pragma once
// The Huffman-coded picture data of a sequential JPEG scan, read block by block: either
// into its 64 coefficients, exactly as libjpeg decodes them, or passed over, keeping only
// the DC value that the blocks after it are coded against. Anything libjpeg would have
// to repair or warn about (a code no table holds, a marker in the middle of the data, a
// restart marker out of turn, data that ends early, fill bytes before a data byte) is
// reported as a failure instead.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include <jpeglib.h>

namespace pm {

class HuffmanTable {
public:
    // False for a table libjpeg refuses (more than 256 codes, codes that do not fit their
    // lengths, a DC table with a category above 15).
    bool Build(const JHUFF_TBL& table, bool dc);

private:
    friend class EntropyReader;
    // The symbol whose code starts the top of the available low bits of bits, and its
    // code's length; -1 for none.
    int Symbol(std::uint32_t bits, int available, int& length) const;
    void BuildRuns();
    static constexpr int kLookBits = 9;
    // By the next kLookBits bits: the code's length << 8 | its symbol; 0 for longer codes.
    std::array<std::uint16_t, 1 << kLookBits> fast_{};
    // The same for passing over AC coefficients: the bits of code and value together, and
    // << 8 how many coefficients the symbol moves on (0: the block ends); 0 for longer codes.
    std::array<std::uint16_t, 1 << kLookBits> skip_{};
    // Passing over several AC symbols at once: by the next kRunBits bits, the bits of the
    // whole symbols (codes and values) they hold, | 16 when the last ends the block, |
    // << 5 the coefficients they move on; 0 when not even one symbol fits.
    static constexpr int kRunBits = 11;
    std::array<std::uint16_t, 1 << kRunBits> run_{};
    std::array<std::int32_t, 18> maxCode_{};  // by length: the largest code, -1 for none
    std::array<std::int32_t, 17> offset_{};   // by length: added to a code to index values_
    std::array<std::uint8_t, 256> values_{};
};

class EntropyReader {
public:
    // buffered: bytes already read from file that come first (libjpeg's buffer after the
    // scan header); the rest is read from file as needed.
    EntropyReader(std::span<const std::uint8_t> buffered, std::FILE* file);

    // Decodes one block's coefficients in natural order (block zeroed by the caller).
    // dc is the component's last DC value and is updated; largest is set to a bound on
    // the size of every coefficient. False on bad data.
    bool DecodeBlock(const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc, std::int16_t* block,
                     int& largest);
    // Reads one block, keeping only its DC value.
    bool SkipBlock(const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc);

    // Whether the data so far is not what a clean file holds: bits past its end were used
    // (it ran short), or 0xFF fill bytes stood before a data byte rather than a marker.
    bool Unclean() const { return count_ < zeros_ || fillBeforeData_; }

    // At the end of a restart interval: the padding bits, then restart marker number n.
    bool TakeRestartMarker(int n);
    // After the last block: the padding bits, then the end-of-image marker.
    bool TakeEndOfImage();

private:
    // Makes at least 56 bits ahead, real or zeros past the data's end.
    void Refill() {
        // Most of the time eight bytes lie ahead with no 0xFF among them: whole bytes up
        // to 56 bits or more are taken at once.
        if (!atMarker_ && end_ - pos_ >= 8) {
            std::uint64_t next = 0;
            std::memcpy(&next, buffer_.data() + pos_, 8);
            next = __builtin_bswap64(next);
            const std::uint64_t flipped = ~next;  // a byte 0xFF becomes a zero byte
            if (((flipped - 0x0101010101010101ULL) & ~flipped & 0x8080808080808080ULL) == 0) {
                const int take = (63 - count_) >> 3;
                bits_ |= next >> count_;
                count_ += take * 8;
                pos_ += static_cast<std::size_t>(take);
                bits_ &= ~std::uint64_t{0} << (64 - count_);
                return;
            }
        }
        RefillByBytes();
    }
    void RefillByBytes();
    bool LoadMore();
    void Drop(int bits) {
        bits_ <<= bits;
        count_ -= bits;
    }
    // The next size bits (1 to 16) as a number.
    std::uint32_t TakeBits(int size) {
        const auto value = static_cast<std::uint32_t>(bits_ >> (64 - size));
        Drop(size);
        return value;
    }
    // The next symbol of table; -1 for a code it does not hold. 16 bits must be ahead.
    int NextSymbol(const HuffmanTable& table) {
        const std::uint16_t entry = table.fast_[bits_ >> (64 - HuffmanTable::kLookBits)];
        if (entry == 0) return SlowSymbol(table);
        Drop(entry >> 8);
        return entry & 0xFF;
    }
    int SlowSymbol(const HuffmanTable& table);
    bool DecodeDc(const HuffmanTable& table, int& dc);
    bool TakeMarker(int marker);

    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::FILE* file_;
    bool fileDone_ = false;
    std::uint64_t bits_ = 0;  // the next bits, from the top; below count_ all zero
    int count_ = 0;
    int zeros_ = 0;          // bits of count_ that lie past the data (at a marker or the file's end)
    bool atMarker_ = false;  // pos_ is at 0xFF followed by a marker code
    bool fillBeforeData_ = false;
};

}  // namespace pm
