/*
 * Builds lookup tables from libjpeg's Huffman tables and reads a scan's bits with them, either
 * into coefficients or just past them. Bytes go from the file through LoadMore into buffer_, and
 * from there, with stuffing removed, into a 64-bit buffer whose top bits come next. The block
 * loops work on a local Cursor copy of that state, loaded on entry and stored on exit, so the
 * members are stale while a loop runs. A restart interval or a scan is closed by one of the marker
 * calls, which check that the bits came out even and then empty the bit buffer for what follows.
 */
#include "images/jpeg_entropy.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace pm {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

// Codes are handed out in order: within a length each is one more than the last, and the step to
// the next length doubles it. One code of 2 bits and two of 3 bits give 00, 010 and 011. After
// false the table is only partly filled and must not be used.
bool HuffmanTable::Build(const JHUFF_TBL& table, HuffmanCoding coding) {
    const bool dc = coding == HuffmanCoding::Dc;
    int total = 0;
    for (int length = 1; length <= 16; ++length) total += table.bits[length];
    if (total > 256) return false;
    fast_.fill(0);
    skip_.fill(0);
    decode_.fill(0);
    int code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        // With one 2-bit code before them, the 3-bit codes start at code 2 and index 1, so the
        // offset is -1 and code 010 finds values_[1].
        offset_[static_cast<std::size_t>(length)] = index - code;
        for (int i = 0; i < table.bits[length]; ++i, ++index, ++code) {
            // No code may be all ones, so the one after it must still fit in its length.
            if (code + 1 >= (1 << length)) return false;
            const std::uint8_t symbol = table.huffval[index];
            if (dc && symbol > 15) return false;
            values_[static_cast<std::size_t>(index)] = symbol;
            if (length > kLookBits) continue;
            const int run = symbol >> 4;
            const int size = symbol & 15;
            // Symbol 0x23 passes two zeros and its own coefficient, so it moves 3; 0xF0 moves 16,
            // and 0x00 moves 0, which means the block ends.
            const int moves = size != 0 ? run + 1 : (run == 15 ? 16 : 0);
            const auto fast = static_cast<std::uint16_t>(length << 8 | symbol);
            const auto skip = static_cast<std::uint16_t>(moves << 8 | (length + size));
            // Every window that starts with this code gets the same entry, whatever follows it:
            // the 3-bit code 010 fills 128 to 191.
            const int first = code << (kLookBits - length);
            const int last = (code + 1) << (kLookBits - length);
            for (int look = first; look < last; ++look) {
                fast_[static_cast<std::size_t>(look)] = fast;
                skip_[static_cast<std::size_t>(look)] = skip;
            }
            if (!dc && run == 15 && size == 0) continue;  // 16 zeros: decoded step by step
            // A run of blocks that end at once takes bits after its code: decoded step by step.
            if (coding == HuffmanCoding::ProgressiveAc && size == 0 && run != 0) continue;
            if (length + size > kValueBits) continue;
            // A DC symbol is the size alone; an AC symbol without a size ends the block.
            const int step = dc ? 1 : moves;
            const int valueFirst = code << (kValueBits - length);
            for (int look = valueFirst; look < (code + 1) << (kValueBits - length); ++look) {
                // The value's bits come right after the code. For a 3-bit code and size 2 they are
                // bits 6 and 5 of the 10: 10 gives 2, and 01 gives -2.
                const auto bits = static_cast<std::uint32_t>(look) >> (kValueBits - length - size) & ((1u << size) - 1);
                const int value = size != 0 ? ExtendValue(bits, size) : 0;
                decode_[static_cast<std::size_t>(look)] =
                    static_cast<std::uint32_t>(value) << 16 |
                    static_cast<std::uint32_t>(step << 8 | size << 4 | (length + size));
            }
        }
        // A window that starts with a longer code is above the largest code of each shorter
        // length, so the first length whose largest code is not exceeded is the right one. With
        // -1, a length without codes can't match.
        maxCode_[static_cast<std::size_t>(length)] = table.bits[length] != 0 ? code - 1 : -1;
        code <<= 1;
    }
    maxCode_[17] = -1;
    // Must come after the loop, since it decodes through maxCode_, offset_ and values_. SkipBlock
    // relies on run_, so its AC table has to be built as SequentialAc.
    if (coding == HuffmanCoding::SequentialAc) BuildRuns();
    return true;
}

int HuffmanTable::Symbol(std::uint32_t bits, int available, int& length) const {
    for (length = 1; length <= std::min(available, 16); ++length) {
        const auto code = static_cast<std::int32_t>(bits >> (available - length));
        if (code <= maxCode_[static_cast<std::size_t>(length)])
            return values_[static_cast<std::size_t>(code + offset_[static_cast<std::size_t>(length)])];
    }
    return -1;
}

// Decodes each possible 12-bit window symbol by symbol. The fields can't overlap: used is at most
// 12, below the 16 of the end flag, and twelve 1-bit codes for 16 zeros move 192, which still fits
// above bit 5.
void HuffmanTable::BuildRuns() {
    for (std::uint32_t look = 0; look < (1u << kRunBits); ++look) {
        int used = 0;
        int moves = 0;
        bool ends = false;
        while (used < kRunBits) {
            const int left = kRunBits - used;
            int length = 0;
            const int symbol = Symbol(look & ((1u << left) - 1), left, length);
            if (symbol < 0) break;
            const int run = symbol >> 4;
            const int size = symbol & 15;
            if (size == 0 && run != 15) {
                used += length;
                ends = true;
                break;
            }
            // A symbol whose value is cut off by the window is left whole for the next lookup.
            if (length + size > left) break;
            used += length + size;
            moves += size != 0 ? run + 1 : 16;
        }
        // Where not even one symbol fits, a move past any block's end sends the reader to
        // the one-symbol step by the same test.
        if (used == 0) moves = 64;
        run_[look] = static_cast<std::uint16_t>(moves << 5 | (ends ? 16 : 0) | used);
    }
}

// The 16 spare bytes leave room to read even when buffered exceeds a chunk; with a full buffer a
// read would return 0 and look like the end of the file.
EntropyReader::EntropyReader(std::span<const std::uint8_t> buffered, std::FILE* file)
    : buffer_(std::max(kChunk, buffered.size() + 16)), end_(buffered.size()), file_(file) {
    std::copy(buffered.begin(), buffered.end(), buffer_.begin());
}

EntropyReader::EntropyReader(std::span<const std::uint8_t> buffered, int fd, std::int64_t from, std::int64_t to)
    : EntropyReader(buffered, nullptr) {
    // A descriptor of 0 or more makes LoadMore use pread, which leaves the file offset shared with
    // other readers alone.
    fd_ = fd;
    fdNext_ = from;
    fdEnd_ = std::max(from, to);
}

// Moves the unread bytes to the front before reading, so pos_ changes. A Cursor must be stored
// before this runs and loaded again after it, as Refill does.
bool EntropyReader::LoadMore() {
    if (fileDone_) return false;
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    std::size_t got = 0;
    if (fd_ < 0) {
        got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    } else if (fdNext_ < fdEnd_) {
        const auto room = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(buffer_.size() - end_), fdEnd_ - fdNext_));
        // A failed read ends the data early, which the reader then reports as unclean.
        const ssize_t read = ::pread(fd_, buffer_.data() + end_, room, static_cast<off_t>(fdNext_));
        got = read > 0 ? static_cast<std::size_t>(read) : 0;
        fdNext_ += static_cast<std::int64_t>(got);
    }
    if (got == 0) {
        fileDone_ = true;
        return false;
    }
    end_ += got;
    return true;
}

void EntropyReader::RefillByBytes() {
    bool afterFill = false;  // the bytes just passed over were 0xFF fill bytes
    while (count_ < 56) {
        // Two bytes are needed, because a 0xFF can't be told from a marker without the byte after
        // it.
        if (!atMarker_ && end_ - pos_ < 2) LoadMore();
        if (atMarker_ || pos_ == end_) {
            // Past the data libjpeg feeds zeros; whether any were used is checked at the
            // next marker.
            count_ += 8;
            // With 3 real bits left, 56 zeros make 59; taking 5 leaves 54, fewer than the zeros,
            // which shows that data was overrun.
            zeros_ += 8;
            continue;
        }
        const std::uint8_t byte = buffer_[pos_];
        if (byte == 0xFF) {
            if (end_ - pos_ < 2) {  // the file ends with it
                atMarker_ = true;
                continue;
            }
            const std::uint8_t code = buffer_[pos_ + 1];
            if (code == 0xFF) {  // a fill byte
                ++pos_;
                afterFill = true;
                continue;
            }
            if (code != 0x00) {
                // pos_ stays on the 0xFF, where TakeAnyMarker looks for it.
                atMarker_ = true;
                continue;
            }
            // Fill bytes belong only before a marker. Before a data byte libjpeg-turbo reads
            // them as fill in some places of the data and otherwise in others.
            if (afterFill) fillBeforeData_ = true;
            // 0xFF 0x00 stands for the single data byte 0xFF.
            pos_ += 2;
        } else {
            ++pos_;
        }
        afterFill = false;
        // Puts the byte right below the bits already held: with 10 of them it is shifted by 46 and
        // fills bits 53 to 46.
        bits_ |= std::uint64_t{byte} << (56 - count_);
        count_ += 8;
    }
    // Keeps eight bytes ahead where the file has them, so that the next Refill can take its fast
    // path.
    if (!atMarker_ && end_ - pos_ < 8) LoadMore();
}

// Starts above kLookBits because shorter codes have entries in the lookup tables that brought the
// caller here. Needs 16 bits ahead, and takes none when it finds no code.
int EntropyReader::SlowSymbol(Cursor& c, const HuffmanTable& table) {
    const auto code16 = static_cast<std::int32_t>(c.bits >> 48);
    for (int length = HuffmanTable::kLookBits + 1; length <= 16; ++length) {
        const std::int32_t code = code16 >> (16 - length);
        if (code <= table.maxCode_[static_cast<std::size_t>(length)]) {
            Drop(c, length);
            return table.values_[static_cast<std::size_t>(code + table.offset_[static_cast<std::size_t>(length)])];
        }
    }
    return -1;
}

bool EntropyReader::DecodeBlock(const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc, std::int16_t* block,
                                int& largest) {
    Cursor c = Load();
    const bool decoded = DecodeBlock(c, dcTable, acTable, dc, block, largest);
    Store(c);
    return decoded;
}

bool EntropyReader::DecodeBlock(Cursor& c, const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc,
                                std::int16_t* block, int& largest) {
    if (!DecodeDc(c, dcTable, dc)) return false;
    block[0] = static_cast<std::int16_t>(dc);
    unsigned largestSize = 0;
    for (int k = 1; k < 64;) {
        // 56 bits ahead cover four symbols decoded in one step, up to 10 bits each.
        Refill(c);
        bool slow = false;
        for (int i = 0; i < 4 && k < 64; ++i) {
            const std::uint32_t entry = acTable.decode_[c.bits >> (64 - HuffmanTable::kValueBits)];
            if (entry == 0) {
                slow = true;
                break;
            }
            Drop(c, static_cast<int>(entry & 15));
            const int moves = static_cast<int>(entry >> 8 & 0xFF);
            if (moves == 0) {
                k = 64;
                break;
            }
            // k ends one past the coefficient: from k = 5, a run of 2 moves 3 to k = 8 and the
            // value goes to position 7. A bad run reaches index 78 at most, inside kNaturalOrder's
            // extra entries.
            k += moves;
            block[kNaturalOrder[static_cast<std::size_t>(k - 1)]] = static_cast<std::int16_t>(entry >> 16);
            largestSize = std::max(largestSize, entry >> 4 & 15);
        }
        if (!slow) continue;
        // A long code, a long value, or 16 zeros.
        Refill(c);
        const int symbol = NextSymbol(c, acTable);
        if (symbol < 0) return false;
        const int run = symbol >> 4;
        const int size = symbol & 15;
        if (size != 0) {
            k += run;
            block[kNaturalOrder[static_cast<std::size_t>(k)]] =
                static_cast<std::int16_t>(ExtendValue(TakeBits(c, size), size));
            largestSize = std::max(largestSize, static_cast<unsigned>(size));
            ++k;
        } else {
            if (run != 15) break;
            k += 16;
        }
    }
    // A value of size 3 is at most 7 either way, so the largest size bounds the AC coefficients
    // without a comparison for each value.
    largest = std::max(std::abs(dc), (1 << largestSize) - 1);
    return true;
}

bool EntropyReader::SkipBlock(const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc) {
    Cursor c = Load();
    const bool read = SkipBlock(c, dcTable, acTable, dc);
    Store(c);
    return read;
}

// One Cursor serves all the blocks, which saves a load and a store for each. Blocks must be listed
// in coding order, since those sharing a lastDc build on each other's value.
bool EntropyReader::SkipMcus(std::span<const McuBlock> layout, int count) {
    Cursor c = Load();
    bool read = true;
    for (int i = 0; i < count && read; ++i) {
        for (const McuBlock& block : layout) {
            if (!SkipBlock(c, *block.dc, *block.ac, *block.lastDc)) {
                read = false;
                break;
            }
        }
    }
    Store(c);
    return read;
}

inline bool EntropyReader::SkipBlock(Cursor& c, const HuffmanTable& dcTable, const HuffmanTable& acTable, int& dc) {
    if (!DecodeDc(c, dcTable, dc)) return false;
    int k = 1;
    for (;;) {
        // 56 bits ahead cover four lookups of several symbols each, while they stay
        // inside the block.
        Refill(c);
        bool single = false;
        for (int i = 0; i < 4; ++i) {
            const std::uint16_t several = acTable.run_[c.bits >> (64 - HuffmanTable::kRunBits)];
            const int moves = several >> 5;
            // run_ knows nothing of the position in the block. At k = 60, a window of moves 4 and
            // 2 would count the next block's DC bits as an AC symbol, since a block filled to its
            // last coefficient has no end symbol. From here symbols are read singly.
            if (k + moves >= 64) {
                single = true;
                break;
            }
            Drop(c, several & 15);
            k += moves;
            if ((several & 16) != 0) return true;
        }
        if (!single) continue;
        // One symbol: a long code, or one near the block's end.
        Refill(c);
        const std::uint16_t entry = acTable.skip_[c.bits >> (64 - HuffmanTable::kLookBits)];
        int moves = 0;
        if (entry != 0) {
            Drop(c, entry & 0xFF);
            moves = entry >> 8;
        } else {
            const int symbol = SlowSymbol(c, acTable);
            if (symbol < 0) return false;
            const int run = symbol >> 4;
            const int size = symbol & 15;
            // The value's bits are dropped undecoded, as just the position matters here.
            Drop(c, size);
            moves = size != 0 ? run + 1 : (run == 15 ? 16 : 0);
        }
        if (moves == 0) return true;
        k += moves;
        if (k >= 64) return true;
    }
}

// May move pos_ through LoadMore, so callers index from pos_ afresh afterwards.
bool EntropyReader::Have(std::size_t bytes) {
    while (end_ - pos_ < bytes)
        if (!LoadMore()) return false;
    return true;
}

// Passes over fill bytes, so FF FF D9 gives 0xD9. Success drops the padding and the zeros fed at
// the marker, and clears atMarker_ so that reading can go on behind it; fillBeforeData_ stays set
// for Unclean.
int EntropyReader::TakeAnyMarker() {
    if (!Have(2) || buffer_[pos_] != 0xFF) return -1;
    while (buffer_[pos_ + 1] == 0xFF) {
        ++pos_;
        if (!Have(2)) return -1;
    }
    const int marker = buffer_[pos_ + 1];
    if (marker == 0x00) return -1;
    pos_ += 2;
    atMarker_ = false;
    bits_ = 0;
    count_ = 0;
    zeros_ = 0;
    return marker;
}

// Another marker than the one asked for is consumed too, so a second try for a different one can't
// find it.
bool EntropyReader::TakeMarker(int marker) { return TakeAnyMarker() == marker; }

bool EntropyReader::PaddingOnlyLeft() const {
    // Only the padding of the last byte may be left: no bit past the data used, and no
    // whole byte of data unused.
    const int left = count_ - zeros_;
    return left >= 0 && left < 8;
}

// n is 0 to 7, for the codes 0xD0 to 0xD7. The padding is tested first because taking the marker
// resets the counts it is worked out from.
bool EntropyReader::TakeRestartMarker(int n) { return PaddingOnlyLeft() && TakeMarker(0xD0 + n); }

bool EntropyReader::TakeEndOfImage() { return PaddingOnlyLeft() && TakeMarker(0xD9); }

int EntropyReader::TakeMarkerAfterScan() { return PaddingOnlyLeft() ? TakeAnyMarker() : -1; }

// The length is big-endian and includes its own two bytes: 00 11 means 17, so a body of 15. Call
// it right after a marker was taken, when no bits are held and pos_ is the true position. On
// failure body may hold a part of the segment.
bool EntropyReader::TakeSegment(std::vector<std::uint8_t>& body) {
    if (!Have(2)) return false;
    const std::size_t length = std::size_t{buffer_[pos_]} << 8 | buffer_[pos_ + 1];
    if (length < 2) return false;
    pos_ += 2;
    body.clear();
    for (std::size_t left = length - 2; left > 0;) {
        if (!Have(1)) return false;
        // Copies what is buffered and loads more in between, so a segment may run past the
        // buffer's end.
        const std::size_t take = std::min(left, end_ - pos_);
        body.insert(body.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_),
                    buffer_.begin() + static_cast<std::ptrdiff_t>(pos_ + take));
        pos_ += take;
        left -= take;
    }
    return true;
}

}  // namespace pm
