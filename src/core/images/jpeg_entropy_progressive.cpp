// The four kinds of progressive scan, as libjpeg's progressive Huffman decoder reads them,
// with the bit reader's state held in registers across the blocks of a call. A block that
// is not kept still has every symbol read; of it only the positions of the coefficients
// that are not zero are kept, which is all a refinement scan's coding depends on.
#include <array>
#include <bit>
#include <cstdlib>

#include "images/jpeg_entropy.h"

namespace pm {
namespace {

// The bits of zigzag positions first to last.
std::uint64_t BandBits(SpectralBand band) {
    return (~std::uint64_t{0} >> (63 - band.last)) & (~std::uint64_t{0} << band.first);
}

// A value shifted to the bit it is coded from, in 16 bits: beyond them it wraps, as
// libjpeg's does (to 0 too, which the refinement scans then take as zero).
std::int16_t Shifted(int value, int shift) {
    return static_cast<std::int16_t>(static_cast<int>(static_cast<unsigned>(value) << shift));
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// The set bits of each byte of x, in that byte.
constexpr std::uint64_t BitsByByte(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
}

// The set bits of x; without a library call, which std::popcount becomes for processors
// without the instruction.
int CountBits(std::uint64_t x) { return static_cast<int>((BitsByByte(x) * kEveryByte) >> 56); }

// By byte and n: the place of the byte's set bit n (from 0), 8 for none.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kNthBitOfByte = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)].fill(8);
        int n = 0;
        for (int bit = 0; bit < 8; ++bit)
            if ((byte >> bit & 1) != 0)
                table[static_cast<std::size_t>(byte)][static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(bit);
    }
    return table;
}();

// The place of set bit n (from 0) of x, without a loop over the bits before it (the
// runs of zeros a refinement scan codes are as good as random); -1 when x has no more
// than n set bits.
int NthSetBit(std::uint64_t x, int n) {
    // Byte i of before: the set bits of bytes 0 to i.
    const std::uint64_t upTo = BitsByByte(x) * kEveryByte;
    // The high bit of each byte whose count up to it exceeds n (counts stay below 128).
    const std::uint64_t past =
        ((upTo | (0x80 * kEveryByte)) - static_cast<std::uint64_t>(n + 1) * kEveryByte) & (0x80 * kEveryByte);
    if (past == 0) return -1;
    const int byte = std::countr_zero(past) >> 3;
    const int before = static_cast<int>(((upTo << 8) >> (8 * byte)) & 0xFF);
    return 8 * byte +
           kNthBitOfByte[static_cast<std::size_t>(x >> (8 * byte) & 0xFF)][static_cast<std::size_t>(n - before)];
}

}  // namespace

// One correction bit for each coefficient in positions, in zigzag order: a 1 adds the
// bit at shift to the coefficient's size, as libjpeg adds it. A block not kept only has
// its bits passed over.
inline void EntropyReader::TakeCorrections(Cursor& c, std::uint64_t positions, std::int16_t* coefficients, int shift) {
    if (positions == 0) return;
    if (coefficients == nullptr) {
        int bits = CountBits(positions);
        while (bits > 0) {
            if (c.count < bits) Refill(c);
            const int take = std::min(bits, 56);
            Drop(c, take);
            bits -= take;
        }
        return;
    }
    const int p1 = 1 << shift;
    while (positions != 0) {
        if (c.count < 1) Refill(c);
        const bool up = c.bits >> 63 != 0;
        Drop(c, 1);
        const int at = std::countr_zero(positions);
        positions &= positions - 1;
        if (!up) continue;
        std::int16_t& coefficient = coefficients[kNaturalOrder[static_cast<std::size_t>(at)]];
        if ((coefficient & p1) != 0) continue;
        // Beyond 16 bits it wraps, as libjpeg's does.
        coefficient = static_cast<std::int16_t>(coefficient >= 0 ? coefficient + p1 : coefficient - p1);
    }
}

bool EntropyReader::DecodeDcFirst(std::span<const BlockTarget> blocks, const HuffmanTable* const* dcTables, int* dc,
                                  int shift) {
    Cursor c = Load();
    bool read = true;
    for (const BlockTarget& block : blocks) {
        int& last = dc[block.component];
        if (!DecodeDc(c, *dcTables[block.component], last)) {
            read = false;
            break;
        }
        if (block.coefficients != nullptr) block.coefficients[0] = Shifted(last, shift);
    }
    Store(c);
    return read;
}

bool EntropyReader::DecodeDcRefinement(std::span<const BlockTarget> blocks, int shift) {
    Cursor c = Load();
    for (const BlockTarget& block : blocks) {
        if (c.count < 1) Refill(c);
        const bool set = c.bits >> 63 != 0;
        Drop(c, 1);
        if (set && block.coefficients != nullptr)
            block.coefficients[0] = static_cast<std::int16_t>(block.coefficients[0] | (1 << shift));
    }
    Store(c);
    return true;
}

bool EntropyReader::DecodeAcFirst(std::span<const BlockTarget> blocks, const HuffmanTable& table, SpectralBand band,
                                  unsigned& eobRun) {
    Cursor c = Load();
    bool read = true;
    for (const BlockTarget& block : blocks) {
        // A block inside a run of ended blocks codes nothing.
        if (eobRun > 0) {
            --eobRun;
            continue;
        }
        if (!AcFirstBlock(c, table, band, eobRun, block)) {
            read = false;
            break;
        }
    }
    Store(c);
    return read;
}

inline bool EntropyReader::AcFirstBlock(Cursor& c, const HuffmanTable& table, SpectralBand band, unsigned& eobRun,
                                        const BlockTarget& block) {
    std::uint64_t nonzero = *block.nonzero;
    std::int16_t* coefficients = block.coefficients;
    bool done = false;
    for (int k = band.first; k <= band.last && !done;) {
        // 56 bits ahead cover four symbols decoded in one step, up to 10 bits each.
        Refill(c);
        bool slow = false;
        for (int i = 0; i < 4 && k <= band.last; ++i) {
            const std::uint32_t entry = table.decode_[c.bits >> (64 - HuffmanTable::kValueBits)];
            if (entry == 0) {
                slow = true;
                break;
            }
            Drop(c, static_cast<int>(entry & 15));
            const int moves = static_cast<int>(entry >> 8 & 0xFF);
            if (moves == 0) {  // the block ends, and no run of blocks after it
                done = true;
                break;
            }
            k += moves - 1;
            // A coefficient past the band: libjpeg stores it outside the band.
            if (k > band.last) return false;
            const std::int16_t value = Shifted(static_cast<std::int32_t>(entry) >> 16, band.shift);
            nonzero |= std::uint64_t{value != 0} << k;
            if (coefficients != nullptr) coefficients[kNaturalOrder[static_cast<std::size_t>(k)]] = value;
            ++k;
        }
        if (!slow || done) continue;
        // A long code, a long value, 16 zeros or a run of ended blocks.
        Refill(c);
        const int symbol = NextSymbol(c, table);
        if (symbol < 0) return false;
        const int run = symbol >> 4;
        const int size = symbol & 15;
        if (size != 0) {
            k += run;
            if (k > band.last) return false;
            const std::int16_t value = Shifted(ExtendValue(TakeBits(c, size), size), band.shift);
            nonzero |= std::uint64_t{value != 0} << k;
            if (coefficients != nullptr) coefficients[kNaturalOrder[static_cast<std::size_t>(k)]] = value;
            ++k;
        } else if (run == 15) {
            k += 16;
        } else {
            // This block and 2^run - 1 more, plus the bits that follow, end at once.
            eobRun = (1u << run) - 1;
            if (run != 0) eobRun += TakeBits(c, run);
            done = true;
        }
    }
    *block.nonzero = nonzero;
    return true;
}

bool EntropyReader::DecodeAcRefinement(std::span<const BlockTarget> blocks, const HuffmanTable& table,
                                       SpectralBand band, unsigned& eobRun) {
    Cursor c = Load();
    bool read = true;
    const std::uint64_t bandBits = BandBits(band);
    for (const BlockTarget& block : blocks) {
        if (eobRun > 0) {
            // Inside a run of ended blocks: a correction bit for each coefficient of the
            // band that is not zero.
            TakeCorrections(c, *block.nonzero & bandBits, block.coefficients, band.shift);
            --eobRun;
            continue;
        }
        if (!AcRefinementBlock(c, table, band, eobRun, block)) {
            read = false;
            break;
        }
    }
    Store(c);
    return read;
}

inline bool EntropyReader::AcRefinementBlock(Cursor& c, const HuffmanTable& table, SpectralBand band, unsigned& eobRun,
                                             const BlockTarget& block) {
    std::uint64_t nonzero = *block.nonzero;
    std::int16_t* coefficients = block.coefficients;
    const std::uint64_t bandBits = BandBits(band);
    int k = band.first;
    bool ended = false;
    while (k <= band.last) {
        // A symbol, its sign and the bits of a run of ended blocks take at most 31 bits;
        // the correction bits refill for themselves.
        if (c.count < 31) Refill(c);
        int run = 0;
        int sign = 0;  // of a coefficient that is zero no more; 0 for 16 zeros passed
        const std::uint32_t entry = table.decode_[c.bits >> (64 - HuffmanTable::kValueBits)];
        if (entry != 0) {
            // A new coefficient of any size but 1 makes libjpeg warn.
            if ((entry >> 4 & 15) != 1 && (entry >> 8 & 0xFF) != 0) return false;
            Drop(c, static_cast<int>(entry & 15));
            const int moves = static_cast<int>(entry >> 8 & 0xFF);
            if (moves == 0) {
                ended = true;
                break;
            }
            run = moves - 1;
            sign = static_cast<std::int32_t>(entry) >> 16;
        } else {
            const int symbol = NextSymbol(c, table);
            if (symbol < 0) return false;
            run = symbol >> 4;
            const int size = symbol & 15;
            if (size != 0) {
                if (size != 1) return false;
                sign = TakeBits(c, 1) != 0 ? 1 : -1;
            } else if (run != 15) {
                eobRun = (1u << run) - 1;
                if (run != 0) eobRun += TakeBits(c, run);
                ended = true;
                break;
            }
        }
        // The coefficient the symbol is about: the zero one after run zero ones, past
        // any that are not zero, each of which takes a correction bit.
        const std::uint64_t zeros = ~nonzero & bandBits & (~std::uint64_t{0} << k);
        // Most often the very next zero one.
        const int at = run == 0 ? (zeros != 0 ? std::countr_zero(zeros) : -1) : NthSetBit(zeros, run);
        if (at < 0) {
            // The band ends first: libjpeg would put a new coefficient outside it.
            if (sign != 0) return false;
            TakeCorrections(c, nonzero & bandBits & (~std::uint64_t{0} << k), coefficients, band.shift);
            k = band.last + 1;
            break;
        }
        TakeCorrections(c, nonzero & (~std::uint64_t{0} << k) & ~(~std::uint64_t{0} << at), coefficients, band.shift);
        if (sign != 0) {
            nonzero |= std::uint64_t{1} << at;
            if (coefficients != nullptr)
                coefficients[kNaturalOrder[static_cast<std::size_t>(at)]] = Shifted(sign, band.shift);
        }
        k = at + 1;
    }
    if (ended && k <= band.last)
        TakeCorrections(c, nonzero & bandBits & (~std::uint64_t{0} << k), coefficients, band.shift);
    *block.nonzero = nonzero;
    return true;
}

}  // namespace pm
