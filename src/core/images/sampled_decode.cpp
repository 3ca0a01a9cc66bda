#include "images/sampled_decode.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <thread>

#include "images/islow_idct.h"
#include "images/jpeg_entropy.h"
#include "images/progressive_scans.h"
#include "images/spare_cores.h"

namespace pm {
namespace {

// libjpeg's YCbCr to RGB tables, at 16 bits.
struct YccTables {
    std::array<int, 256> crToR{};
    std::array<int, 256> cbToB{};
    std::array<std::int32_t, 256> crToG{};
    std::array<std::int32_t, 256> cbToG{};

    // Red and blue offsets are finished here, while the two green parts stay scaled by 65536, to
    // be added first and shifted once. That is why only cbToG carries the rounding half. For cr =
    // 228, x is 100 and crToR is (91881 * 100 + 32768) >> 16 = 140.
    YccTables() {
        // libjpeg's FIX(), rounding as it does: the pixels must come out the same as its.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        const auto fix = [](double x) { return static_cast<std::int32_t>(x * 65536.0 + 0.5); };
        constexpr std::int32_t kHalf = 1 << 15;
        for (int i = 0; i < 256; ++i) {
            const int x = i - 128;
            crToR[static_cast<std::size_t>(i)] = (fix(1.40200) * x + kHalf) >> 16;
            cbToB[static_cast<std::size_t>(i)] = (fix(1.77200) * x + kHalf) >> 16;
            crToG[static_cast<std::size_t>(i)] = -fix(0.71414) * x;
            cbToG[static_cast<std::size_t>(i)] = -fix(0.34414) * x + kHalf;
        }
    }
};

const YccTables& Ycc() {
    static const YccTables kTables;
    return kTables;
}

std::uint8_t Clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// One component: its samples, the blocks sampling needs, and a window of sample rows.
struct Plane {
    int across = 1;  // pixels per sample across (1 or 2)
    int down = 1;    // and down
    int width = 0;   // samples across and down, as libjpeg counts them
    int height = 0;
    int blocksAcross = 0;
    int blocksDown = 0;
    int mcuBlocksAcross = 1;  // blocks of this component in one MCU
    int mcuBlocksDown = 1;
    const HuffmanTable* dc = nullptr;
    const HuffmanTable* ac = nullptr;
    std::unique_ptr<BlockIdct> idct;
    std::vector<std::uint8_t> columnsOfBlock;  // by block column: bit c when sample column 8 * b + c is needed
    std::vector<std::uint8_t> rowsOfBlock;     // by block row: likewise for its rows
    int windowRows = 0;                        // three MCU rows of samples
    std::size_t stride = 0;
    std::vector<std::uint8_t> window;
    // A picture read in parts holds every sample row sampling needs at once, and only
    // those: by sample row, its place in window. Empty while window holds three MCU rows.
    std::vector<int> slotOfRow;

    std::uint8_t* Row(int y) {
        const int slot = slotOfRow.empty() ? y % windowRows : slotOfRow[static_cast<std::size_t>(y)];
        return window.data() + static_cast<std::size_t>(slot) * stride;
    }

    // Makes room for every sample row sampling needs, for a picture read in parts.
    void HoldEveryNeededRow() {
        slotOfRow.assign(static_cast<std::size_t>(height), 0);
        int slots = 0;
        for (int y = 0; y < height; ++y) {
            if ((rowsOfBlock[static_cast<std::size_t>(y / 8)] >> (y % 8) & 1u) != 0)
                slotOfRow[static_cast<std::size_t>(y)] = slots++;
        }
        window.assign(stride * static_cast<std::size_t>(std::max(slots, 1)), 0);
    }

    // Column 19 sets bit 3 of block column 2.
    void NeedColumn(int x) {
        columnsOfBlock[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(1u << (x % 8));
    }
    void NeedRow(int y) { rowsOfBlock[static_cast<std::size_t>(y / 8)] |= static_cast<std::uint8_t>(1u << (y % 8)); }

    // The samples that the pixel in column x / row y is made from.
    void NeedPixelColumn(int x) {
        if (across == 1) return NeedColumn(x);
        // A halved component also needs the neighbour on the pixel's side: pixel 10 takes samples
        // 5 and 4, pixel 11 takes 5 and 6. At the edges the neighbour is the sample itself. This
        // must mark whatever Pixel reads, or Pixel would use samples that were never decoded.
        const int cx = x / 2;
        NeedColumn(cx);
        NeedColumn(x % 2 != 0 ? std::min(cx + 1, width - 1) : std::max(cx - 1, 0));
    }
    void NeedPixelRow(int y) {
        if (down == 1) return NeedRow(y);
        const int cy = y / 2;
        NeedRow(cy);
        NeedRow(y % 2 != 0 ? std::min(cy + 1, height - 1) : std::max(cy - 1, 0));
    }

    // The pixel as libjpeg's fancy upsampling makes it (a triangle filter).
    int Pixel(int x, int y) {
        if (across == 1) return Row(y)[x];
        const int cx = x / 2;
        const bool odd = x % 2 != 0;
        // Halved across only: three parts the nearer sample, one part its neighbour. With 100 here
        // and 120 to the right, the odd pixel is (300 + 120 + 2) >> 2 = 105. The rounding term
        // alternates between 1 and 2, so that the halves do not all round the same way.
        if (down == 1) {
            const std::uint8_t* row = Row(y);
            const int s = row[cx];
            if (odd) return cx == width - 1 ? s : (3 * s + row[cx + 1] + 2) >> 2;
            return cx == 0 ? s : (3 * s + row[cx - 1] + 1) >> 2;
        }
        const int cy = y / 2;
        const std::uint8_t* near = Row(cy);
        const std::uint8_t* far = Row(y % 2 != 0 ? std::min(cy + 1, height - 1) : std::max(cy - 1, 0));
        // Halved both ways: the vertical blend is kept at four times its size and the horizontal
        // one brings it to sixteen, so rounding happens once. Near 100 and far 60 give 360; with
        // 400 in the next column, the odd pixel is (1080 + 400 + 7) >> 4 = 92. The weights add up
        // to 16, so the result stays within 0 to 255.
        const auto sum = [near, far](int c) { return 3 * near[c] + far[c]; };
        const int here = sum(cx);
        if (odd) return cx == width - 1 ? (4 * here + 7) >> 4 : (3 * here + sum(cx + 1) + 7) >> 4;
        return cx == 0 ? (4 * here + 8) >> 4 : (3 * here + sum(cx - 1) + 8) >> 4;
    }
};

// Rounds up, for a not negative and b positive: 1001 pixels at half width make 501 samples.
int DivideUp(std::int64_t a, std::int64_t b) { return static_cast<int>((a + b - 1) / b); }

// A picture is read in parts, each on its own thread, only where its restart intervals
// hold enough pixels for a thread to pay: about a millisecond of reading each.
constexpr std::int64_t kPixelsPerPart = 1'000'000;
constexpr int kMostParts = 4;

// Where a sequential scan is read from: its data, the DC predictions and the restart
// interval it is in. The whole scan is one; a picture read in parts has one for each.
struct ScanPart {
    // source: what the EntropyReader reads.
    template <typename... Source>
    ScanPart(int firstInterval, unsigned restartInterval, Source&&... source)
        : data(std::forward<Source>(source)...), untilRestart(restartInterval), restartNumber(firstInterval & 7) {}

    EntropyReader data;
    std::array<int, 4> lastDc{};   // by component
    std::vector<McuBlock> layout;  // the blocks of one MCU in the order the scan codes them
    unsigned untilRestart;         // MCUs left in the restart interval
    int restartNumber;             // of the next restart marker
    alignas(16) std::array<std::int16_t, 64> block{};
    std::array<std::uint8_t, 64> samples{};  // one block's, for a picture read in parts
};

// Where each of intervals restart intervals begins in a scan's data, read from ahead and
// then file: none unless the markers between them are those a clean file holds, each in
// turn. A file that holds anything else is read in one part, which finds what is wrong as
// it always has. Offsets count from the start of ahead.
std::optional<std::vector<std::int64_t>> IntervalStarts(std::span<const std::uint8_t> ahead, std::FILE* file,
                                                        int intervals) {
    std::vector<std::int64_t> starts{0};
    std::vector<std::uint8_t> chunk(std::max<std::size_t>(ahead.size(), 64 * 1024) + 1);
    std::copy(ahead.begin(), ahead.end(), chunk.begin());
    std::size_t held = ahead.size();
    std::int64_t base = 0;  // the offset of chunk[0]
    for (;;) {
        std::size_t i = 0;
        while (i < held) {
            const void* found = std::memchr(chunk.data() + i, 0xFF, held - i);
            if (found == nullptr) {
                i = held;
                break;
            }
            i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - chunk.data());
            if (i + 1 == held) break;  // its code comes with the next bytes
            const std::uint8_t code = chunk[i + 1];
            if (code == 0x00 || code == 0xFF) {  // a byte 0xFF of the data, or a fill byte
                i += code == 0x00 ? 2 : 1;
                continue;
            }
            if (code != 0xD0 + (starts.size() - 1) % 8) return std::nullopt;
            i += 2;
            starts.push_back(base + static_cast<std::int64_t>(i));
            if (starts.size() == static_cast<std::size_t>(intervals)) return starts;
        }
        // A 0xFF last is kept for its code.
        const std::size_t kept = held - std::min(i, held);
        std::copy(chunk.begin() + static_cast<std::ptrdiff_t>(held - kept),
                  chunk.begin() + static_cast<std::ptrdiff_t>(held), chunk.begin());
        base += static_cast<std::int64_t>(held - kept);
        held = kept;
        const std::size_t got = std::fread(chunk.data() + held, 1, chunk.size() - held, file);
        if (got == 0) return std::nullopt;
        held += got;
    }
}

class SampledDecoder {
public:
    SampledDecoder(JpegReader& reader, const SampledPixels& wanted, const SampledRowSink& sink, DenseSampling dense,
                   int parts)
        : reader_(reader), header_(reader.header()), wanted_(wanted), sink_(sink), dense_(dense), parts_(parts) {}

    SampledDecode Run() {
        if (!Plan()) return SampledDecode::LeftToLibjpeg;
        return header_.progressive_mode ? RunOnScans() : RunOnScan();
    }

private:
    // One sequential scan, read here block by block: in parts on several threads where it
    // has restart markers and processors are spare, otherwise on this thread.
    SampledDecode RunOnScan() {
        const int intervals =
            header_.restart_interval == 0
                ? 1
                : DivideUp(std::int64_t{mcusAcross_} * mcuRows_, static_cast<std::int64_t>(header_.restart_interval));
        const int fitting = static_cast<int>(std::clamp<std::int64_t>(
            std::int64_t{imageWidth_} * imageHeight_ / kPixelsPerPart, 1, std::min(kMostParts, intervals)));
        const BorrowedCores cores(parts_ > 0 || fitting < 2 ? 0 : fitting - 1);
        const int parts = parts_ > 0 ? std::min(parts_, intervals) : 1 + cores.count();
        if (parts < 2) {
            ScanPart whole(0, header_.restart_interval, reader_.ReadAhead(), reader_.file());
            return ReadWholeScan(whole);
        }
        // The markers are found by reading on through the file, which is then read again
        // from where libjpeg left it, in one part or in several at once.
        std::FILE* file = reader_.file();
        const long at = std::ftell(file);
        const std::optional<std::vector<std::int64_t>> starts =
            at < 0 ? std::nullopt : IntervalStarts(reader_.ReadAhead(), file, intervals);
        if (at < 0 || std::fseek(file, at, SEEK_SET) != 0) return SampledDecode::LeftToLibjpeg;
        if (!starts) {
            ScanPart whole(0, header_.restart_interval, reader_.ReadAhead(), file);
            return ReadWholeScan(whole);
        }
        return ReadScanInParts(*starts, at, parts);
    }

    SampledDecode ReadWholeScan(ScanPart& part) {
        Lay(part);
        for (int mcuRow = 0; mcuRow < mcuRows_; ++mcuRow) {
            if (!DecodeMcuRow(part, mcuRow, 0, mcusAcross_)) return SampledDecode::LeftToLibjpeg;
            // A file cut short is left as soon as that shows, not decoded on from zeros.
            if (part.data.Unclean()) return SampledDecode::LeftToLibjpeg;
            // A row's upsampled chroma may take the first sample row of the next MCU row.
            if (mcuRow > 0) EmitRowsBefore(mcuRow * unitRows_);
        }
        if (!part.data.TakeEndOfImage()) return SampledDecode::LeftToLibjpeg;
        EmitRowsBefore(imageHeight_);
        return SampledDecode::Done;
    }

    // The intervals split into parts of about the same number, each read on a thread of
    // its own (the first on this one) into rows held whole; the rows are given once every
    // part is read. Every check a part makes is one reading the scan in one part makes at
    // the same place, so the file is taken or left just as it would be then.
    SampledDecode ReadScanInParts(const std::vector<std::int64_t>& starts, long at, int parts) {
        for (Plane& plane : planes_) plane.HoldEveryNeededRow();
        const int intervals = static_cast<int>(starts.size());
        const auto firstOf = [&](int part) { return static_cast<int>(std::int64_t{intervals} * part / parts); };
        std::vector<char> read(static_cast<std::size_t>(parts), 0);
        std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
        const auto readPart = [&](int part) {
            try {
                const int first = firstOf(part);
                const int end = firstOf(part + 1);
                // Offsets from the start of the bytes libjpeg read ahead, which lie before
                // offset at of the file.
                const std::span<const std::uint8_t> ahead = reader_.ReadAhead();
                const auto aheadEnd = static_cast<std::int64_t>(ahead.size());
                const std::int64_t from = starts[static_cast<std::size_t>(first)];
                const std::int64_t to = end < intervals ? starts[static_cast<std::size_t>(end)]
                                                        : std::numeric_limits<std::int64_t>::max() - at;
                const auto inAhead = [&](std::int64_t offset) {
                    return static_cast<std::size_t>(std::min(offset, aheadEnd));
                };
                const auto inFile = [&](std::int64_t offset) {
                    return at + std::max<std::int64_t>(offset - aheadEnd, 0);
                };
                ScanPart scan(first, header_.restart_interval,
                              ahead.subspan(inAhead(from), inAhead(to) - inAhead(from)), ::fileno(reader_.file()),
                              inFile(from), inFile(to));
                read[static_cast<std::size_t>(part)] = ReadIntervals(scan, first, end, end == intervals);
            } catch (...) {
                errors[static_cast<std::size_t>(part)] = std::current_exception();
            }
        };
        std::vector<std::thread> helpers;
        const int creator = ::sched_getcpu();
        for (int part = 1; part < parts; ++part) {
            try {
                helpers.emplace_back([&readPart, creator, part] {
                    const HelperProcessor processor(creator);
                    readPart(part);
                });
            } catch (const std::system_error&) {
                readPart(part);  // no thread to be had: read here
            }
        }
        readPart(0);
        for (std::thread& helper : helpers) helper.join();
        for (const std::exception_ptr& error : errors) {
            if (error) std::rethrow_exception(error);
        }
        if (std::find(read.begin(), read.end(), 0) != read.end()) return SampledDecode::LeftToLibjpeg;
        EmitRowsBefore(imageHeight_);
        return SampledDecode::Done;
    }

    // Restart intervals first to end of the scan from part, then the marker after them.
    bool ReadIntervals(ScanPart& part, int first, int end, bool last) {
        Lay(part);
        const std::int64_t mcus = std::int64_t{mcusAcross_} * mcuRows_;
        const std::int64_t interval = header_.restart_interval;
        for (std::int64_t mcu = first * interval; mcu < std::min(end * interval, mcus);) {
            const auto mcuRow = static_cast<int>(mcu / mcusAcross_);
            const std::int64_t rowEnd = std::min({std::int64_t{mcuRow + 1} * mcusAcross_, end * interval, mcus});
            const auto from = static_cast<int>(mcu - std::int64_t{mcuRow} * mcusAcross_);
            if (!DecodeMcuRow(part, mcuRow, from, static_cast<int>(rowEnd - std::int64_t{mcuRow} * mcusAcross_)))
                return false;
            if (part.data.Unclean()) return false;
            mcu = rowEnd;
        }
        return last ? part.data.TakeEndOfImage() : part.data.TakeRestartMarker(part.restartNumber);
    }

    // A progressive file: every scan decoded here, keeping the coefficients of the blocks
    // sampling needs, which are then transformed as libjpeg's output pass would.
    // Kept out of line: inlined, it costs the single-scan loop its registers.
    [[gnu::noinline]] SampledDecode RunOnScans() {
        // libjpeg warned while it read the header: its whole decode is taken.
        if (reader_.Warned()) return SampledDecode::LeftToLibjpeg;
        std::vector<ProgressiveScans::Wanted> wanted;
        for (const Plane& plane : planes_) wanted.push_back({plane.rowsOfBlock, plane.columnsOfBlock});
        ProgressiveScans scans(header_);
        if (!scans.Read(reader_.ReadAhead(), reader_.file(), wanted)) return SampledDecode::LeftToLibjpeg;
        for (std::size_t i = 0; i < planes_.size(); ++i) planes_[i].idct = MakeIdct(scans.Quant(static_cast<int>(i)));
        for (int mcuRow = 0; mcuRow < mcuRows_; ++mcuRow) {
            for (std::size_t i = 0; i < planes_.size(); ++i) {
                if (!TransformMcuRow(scans, static_cast<int>(i), planes_[i], mcuRow))
                    return SampledDecode::LeftToLibjpeg;
            }
            if (mcuRow > 0) EmitRowsBefore(mcuRow * unitRows_);
        }
        EmitRowsBefore(imageHeight_);
        return SampledDecode::Done;
    }

    // The blocks of one component in one MCU row that sampling needs.
    bool TransformMcuRow(const ProgressiveScans& scans, int component, Plane& plane, int mcuRow) {
        for (int by = 0; by < plane.mcuBlocksDown; ++by) {
            const int blockRow = mcuRow * plane.mcuBlocksDown + by;
            if (blockRow >= plane.blocksDown) break;
            const unsigned rows = plane.rowsOfBlock[static_cast<std::size_t>(blockRow)];
            if (rows == 0) continue;
            std::uint8_t* out = plane.Row(blockRow * 8);
            for (int blockColumn = 0; blockColumn < plane.blocksAcross; ++blockColumn) {
                const unsigned columns = plane.columnsOfBlock[static_cast<std::size_t>(blockColumn)];
                if (columns == 0) continue;
                const std::int16_t* coefficients = scans.Block(component, blockRow, blockColumn);
                // In 16 bits, as SIMD lanes take it: the largest and the smallest.
                std::int16_t high = 0;
                std::int16_t low = 0;
                for (int k = 0; k < DCTSIZE2; ++k) {
                    high = std::max(high, coefficients[k]);
                    low = std::min(low, coefficients[k]);
                }
                const int largest = std::max(int{high}, -int{low});
                if (!plane.idct->Samples(coefficients, largest, rows, columns,
                                         out + static_cast<std::size_t>(blockColumn) * 8,
                                         static_cast<std::ptrdiff_t>(plane.stride)))
                    return false;
            }
        }
        return true;
    }

    static std::unique_ptr<BlockIdct> MakeIdct(const JQUANT_TBL& quant) {
        // libjpeg multiplies by the table entry taken as a 16-bit signed value.
        std::array<std::int32_t, 64> steps{};
        for (std::size_t k = 0; k < 64; ++k) steps[k] = static_cast<std::int16_t>(quant.quantval[k]);
        return std::make_unique<BlockIdct>(steps);
    }

    // Everything decoding needs from the header, and the blocks and samples the wanted
    // pixels are made from; false for a file left to libjpeg.
    bool Plan() {
        if (!IsKindItTakes()) return false;
        if (!header_.progressive_mode) BuildHuffmanTables();
        planes_.resize(static_cast<std::size_t>(header_.num_components));
        for (int i = 0; i < header_.num_components; ++i) {
            if (!PlanComponent(header_.comp_info[i], planes_[static_cast<std::size_t>(i)])) return false;
        }
        PlanMcus();
        if (!MarkNeededSamples()) return false;
        if (dense_ == DenseSampling::LeftToLibjpeg && MostBlocksNeeded()) return false;
        if (!header_.progressive_mode) PlanMcuSkipping();
        rgb_.resize(wanted_.columns.size() * 3);
        return true;
    }

    // One sequential Huffman scan of 8-bit YCbCr, RGB or greyscale, holding every component,
    // with MCUs libjpeg takes; or a progressive Huffman-coded file of the same.
    bool IsKindItTakes() {
        const jpeg_decompress_struct& h = header_;
        if (h.arith_code || h.data_precision != 8) return false;
        const int count = h.num_components;
        if (!h.progressive_mode && (h.Ss != 0 || h.Se != 63 || h.Ah != 0 || h.Al != 0 || h.comps_in_scan != count))
            return false;
        if (!((count == 3 && (h.jpeg_color_space == JCS_YCbCr || h.jpeg_color_space == JCS_RGB)) ||
              (count == 1 && h.jpeg_color_space == JCS_GRAYSCALE)))
            return false;
        // libjpeg refuses an interleaved scan of more blocks to an MCU once decoding starts
        // ("Sampling factors too large for interleaved scan"), a step this decoder never takes.
        if (count > 1 && !h.progressive_mode) {
            int blocks = 0;
            for (int i = 0; i < count; ++i) blocks += h.comp_info[i].h_samp_factor * h.comp_info[i].v_samp_factor;
            if (blocks > D_MAX_BLOCKS_IN_MCU) return false;
        }
        space_ = h.jpeg_color_space;
        imageWidth_ = static_cast<int>(h.image_width);
        imageHeight_ = static_cast<int>(h.image_height);
        if (!h.progressive_mode) {
            for (int i = 0; i < count; ++i) scanOrder_.push_back(h.cur_comp_info[i]->component_index);
        }
        return true;
    }

    // Every table the header holds; one libjpeg would refuse is marked, and refused only
    // when a component uses it, as libjpeg does.
    void BuildHuffmanTables() {
        for (std::size_t i = 0; i < NUM_HUFF_TBLS; ++i) {
            if (header_.dc_huff_tbl_ptrs[i] != nullptr &&
                !dcTables_[i].Build(*header_.dc_huff_tbl_ptrs[i], HuffmanCoding::Dc))
                dcBad_[i] = true;
            if (header_.ac_huff_tbl_ptrs[i] != nullptr &&
                !acTables_[i].Build(*header_.ac_huff_tbl_ptrs[i], HuffmanCoding::SequentialAc))
                acBad_[i] = true;
        }
    }

    bool PlanComponent(const jpeg_component_info& c, Plane& plane) {
        const int maxH = header_.max_h_samp_factor;
        const int maxV = header_.max_v_samp_factor;
        if (maxH % c.h_samp_factor != 0 || maxV % c.v_samp_factor != 0) return false;
        plane.across = maxH / c.h_samp_factor;
        plane.down = maxV / c.v_samp_factor;
        // Full size, halved across, or halved both ways: the sampling libjpeg's fancy
        // upsampling covers that is handled here.
        if (plane.across > 2 || plane.down > 2 || (plane.across == 1 && plane.down == 2)) return false;
        plane.width = DivideUp(std::int64_t{imageWidth_} * c.h_samp_factor, maxH);
        plane.height = DivideUp(std::int64_t{imageHeight_} * c.v_samp_factor, maxV);
        // libjpeg copies the nearest sample for a component this narrow.
        if (plane.across == 2 && plane.width <= 2) return false;
        plane.blocksAcross = DivideUp(plane.width, 8);
        plane.blocksDown = DivideUp(plane.height, 8);
        if (header_.num_components > 1) {
            plane.mcuBlocksAcross = c.h_samp_factor;
            plane.mcuBlocksDown = c.v_samp_factor;
        }
        plane.columnsOfBlock.assign(static_cast<std::size_t>(plane.blocksAcross), 0);
        plane.rowsOfBlock.assign(static_cast<std::size_t>(plane.blocksDown), 0);
        plane.windowRows = 3 * 8 * plane.mcuBlocksDown;
        plane.stride = static_cast<std::size_t>(plane.blocksAcross) * 8;
        plane.window.assign(plane.stride * static_cast<std::size_t>(plane.windowRows), 0);
        // A progressive file's tables may come between its scans, and its quantisation
        // tables are latched as they begin: its scans take them.
        if (header_.progressive_mode) return true;
        const auto dcIndex = static_cast<std::size_t>(c.dc_tbl_no);
        const auto acIndex = static_cast<std::size_t>(c.ac_tbl_no);
        if (dcIndex >= NUM_HUFF_TBLS || acIndex >= NUM_HUFF_TBLS || header_.dc_huff_tbl_ptrs[dcIndex] == nullptr ||
            header_.ac_huff_tbl_ptrs[acIndex] == nullptr || dcBad_[dcIndex] || acBad_[acIndex])
            return false;
        plane.dc = &dcTables_[dcIndex];
        plane.ac = &acTables_[acIndex];
        if (c.quant_tbl_no < 0 || c.quant_tbl_no >= NUM_QUANT_TBLS) return false;
        const JQUANT_TBL* quant = header_.quant_tbl_ptrs[c.quant_tbl_no];
        if (quant == nullptr) return false;
        plane.idct = MakeIdct(*quant);
        return true;
    }

    // The MCU grid: of whole sampling units for an interleaved scan, of blocks for one
    // component alone.
    void PlanMcus() {
        if (header_.num_components > 1) {
            mcusAcross_ = DivideUp(imageWidth_, 8 * header_.max_h_samp_factor);
            mcuRows_ = DivideUp(imageHeight_, 8 * header_.max_v_samp_factor);
            unitRows_ = 8 * header_.max_v_samp_factor;
        } else {
            mcusAcross_ = planes_[0].blocksAcross;
            mcuRows_ = planes_[0].blocksDown;
            unitRows_ = 8;
        }
    }

    bool MarkNeededSamples() {
        for (const int x : wanted_.columns) {
            if (x < 0 || x >= imageWidth_) return false;
            for (Plane& plane : planes_) plane.NeedPixelColumn(x);
        }
        for (const int y : wanted_.rows) {
            if (y < 0 || y >= imageHeight_) return false;
            for (Plane& plane : planes_) plane.NeedPixelRow(y);
        }
        return true;
    }

    // Where most blocks are needed whole, libjpeg's SIMD code decodes faster: at a tenth
    // of a 4000-pixel photo's width (three blocks in four) both take the same time, at a
    // thirteenth (four in seven) this is a fifth faster.
    bool MostBlocksNeeded() const {
        std::int64_t needed = 0;
        std::int64_t blocks = 0;
        for (const Plane& plane : planes_) {
            const auto used = [](const std::vector<std::uint8_t>& bits) {
                return std::count_if(bits.begin(), bits.end(), [](std::uint8_t b) { return b != 0; });
            };
            needed += std::int64_t{used(plane.columnsOfBlock)} * used(plane.rowsOfBlock);
            blocks += std::int64_t{plane.blocksAcross} * plane.blocksDown;
        }
        return needed * 3 > blocks * 2;
    }

    // The MCUs of one MCU row from column from up to column to.
    bool DecodeMcuRow(ScanPart& part, int mcuRow, int from, int to) {
        const bool rowNeeded = IsMcuRowNeeded(mcuRow);
        for (int mcu = from; mcu < to;) {
            if (!TakeRestartWhenDue(part)) return false;
            if (rowNeeded && mcuColumnNeeded_[static_cast<std::size_t>(mcu)] != 0) {
                for (const int index : scanOrder_) {
                    if (!DecodeComponentOfMcu(part, index, mcuRow, mcu)) return false;
                }
                ++mcu;
                continue;
            }
            // MCUs no sampled pixel needs, up to the next one needed or the end of the
            // restart interval, passed over in one go.
            int run = 1;
            while (mcu + run < to && (!rowNeeded || mcuColumnNeeded_[static_cast<std::size_t>(mcu + run)] == 0) &&
                   (header_.restart_interval == 0 || part.untilRestart > 0)) {
                if (header_.restart_interval != 0) --part.untilRestart;
                ++run;
            }
            if (!part.data.SkipMcus(part.layout, run)) return false;
            mcu += run;
        }
        return true;
    }

    bool IsMcuRowNeeded(int mcuRow) const {
        for (const Plane& plane : planes_) {
            for (int by = 0; by < plane.mcuBlocksDown; ++by) {
                const int blockRow = mcuRow * plane.mcuBlocksDown + by;
                if (blockRow < plane.blocksDown && plane.rowsOfBlock[static_cast<std::size_t>(blockRow)] != 0)
                    return true;
            }
        }
        return false;
    }

    // By MCU column: whether any block of it lies in a column sampling needs.
    void PlanMcuSkipping() {
        mcuColumnNeeded_.assign(static_cast<std::size_t>(mcusAcross_), 0);
        for (int mcu = 0; mcu < mcusAcross_; ++mcu) {
            for (const Plane& plane : planes_) {
                for (int bx = 0; bx < plane.mcuBlocksAcross; ++bx) {
                    const int blockColumn = mcu * plane.mcuBlocksAcross + bx;
                    if (blockColumn < plane.blocksAcross &&
                        plane.columnsOfBlock[static_cast<std::size_t>(blockColumn)] != 0)
                        mcuColumnNeeded_[static_cast<std::size_t>(mcu)] = 1;
                }
            }
        }
    }

    // The blocks of one MCU in the order the scan codes them, with part's DC predictions.
    void Lay(ScanPart& part) {
        for (const int index : scanOrder_) {
            const Plane& plane = planes_[static_cast<std::size_t>(index)];
            for (int i = 0; i < plane.mcuBlocksAcross * plane.mcuBlocksDown; ++i)
                part.layout.push_back({plane.dc, plane.ac, &part.lastDc[static_cast<std::size_t>(index)]});
        }
    }

    // Before an MCU: at the end of a restart interval, its marker, after which every
    // component's DC prediction starts again from 0.
    bool TakeRestartWhenDue(ScanPart& part) {
        if (header_.restart_interval == 0) return true;
        if (part.untilRestart == 0) {
            if (!part.data.TakeRestartMarker(part.restartNumber)) return false;
            part.restartNumber = (part.restartNumber + 1) & 7;
            part.untilRestart = header_.restart_interval;
            part.lastDc.fill(0);
        }
        --part.untilRestart;
        return true;
    }

    // One component's blocks of one MCU: the samples sampling needs worked out, every
    // other block passed over.
    bool DecodeComponentOfMcu(ScanPart& part, int index, int mcuRow, int mcu) {
        Plane& plane = planes_[static_cast<std::size_t>(index)];
        int& lastDc = part.lastDc[static_cast<std::size_t>(index)];
        for (int by = 0; by < plane.mcuBlocksDown; ++by) {
            const int blockRow = mcuRow * plane.mcuBlocksDown + by;
            const unsigned rows =
                blockRow < plane.blocksDown ? plane.rowsOfBlock[static_cast<std::size_t>(blockRow)] : 0u;
            for (int bx = 0; bx < plane.mcuBlocksAcross; ++bx) {
                const int blockColumn = mcu * plane.mcuBlocksAcross + bx;
                const unsigned columns = rows != 0 && blockColumn < plane.blocksAcross
                                             ? plane.columnsOfBlock[static_cast<std::size_t>(blockColumn)]
                                             : 0u;
                const bool read = columns == 0
                                      ? part.data.SkipBlock(*plane.dc, *plane.ac, lastDc)
                                      : DecodeSamples(part, plane, lastDc, blockRow, blockColumn, rows, columns);
                if (!read) return false;
            }
        }
        return true;
    }

    // The samples of one block in rows and columns (bits), into the component's window.
    bool DecodeSamples(ScanPart& part, Plane& plane, int& lastDc, int blockRow, int blockColumn, unsigned rows,
                       unsigned columns) {
        part.block.fill(0);
        int largest = 0;
        if (!part.data.DecodeBlock(*plane.dc, *plane.ac, lastDc, part.block.data(), largest)) return false;
        const std::size_t column = static_cast<std::size_t>(blockColumn) * 8;
        if (plane.slotOfRow.empty()) {
            return plane.idct->Samples(part.block.data(), largest, rows, columns, plane.Row(blockRow * 8) + column,
                                       static_cast<std::ptrdiff_t>(plane.stride));
        }
        // The rows a block gives lie apart among the rows held: each is put in its place.
        if (!plane.idct->Samples(part.block.data(), largest, rows, columns, part.samples.data(), 8)) return false;
        for (int r = 0; r < 8; ++r) {
            if ((rows >> r & 1u) != 0)
                std::memcpy(plane.Row(blockRow * 8 + r) + column, part.samples.data() + r * 8, 8);
        }
        return true;
    }

    // Gives the wanted rows above row end not given yet.
    void EmitRowsBefore(int end) {
        while (nextWanted_ < wanted_.rows.size() && wanted_.rows[nextWanted_] < end) {
            const int y = wanted_.rows[nextWanted_++];
            ConvertRow(y, rgb_.data());
            sink_(y, rgb_.data());
        }
    }

    // The wanted pixels of row y as libjpeg's colour conversion makes them.
    void ConvertRow(int y, std::uint8_t* out) {
        if (space_ == JCS_GRAYSCALE) {
            for (const int x : wanted_.columns) {
                const auto grey = static_cast<std::uint8_t>(planes_[0].Pixel(x, y));
                *out++ = grey;
                *out++ = grey;
                *out++ = grey;
            }
        } else if (space_ == JCS_RGB) {
            for (const int x : wanted_.columns) {
                for (Plane& plane : planes_) *out++ = static_cast<std::uint8_t>(plane.Pixel(x, y));
            }
        } else {
            const YccTables& t = Ycc();
            for (const int x : wanted_.columns) {
                const int luma = planes_[0].Pixel(x, y);
                const auto cb = static_cast<std::size_t>(planes_[1].Pixel(x, y));
                const auto cr = static_cast<std::size_t>(planes_[2].Pixel(x, y));
                *out++ = Clamp(luma + t.crToR[cr]);
                *out++ = Clamp(luma + ((t.cbToG[cb] + t.crToG[cr]) >> 16));
                *out++ = Clamp(luma + t.cbToB[cb]);
            }
        }
    }

    JpegReader& reader_;
    const jpeg_decompress_struct& header_;
    const SampledPixels& wanted_;
    const SampledRowSink& sink_;
    DenseSampling dense_;
    int parts_;  // of a scan with restart markers; 0: as many as spare processors allow
    J_COLOR_SPACE space_ = JCS_UNKNOWN;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int mcusAcross_ = 0;
    int mcuRows_ = 0;
    int unitRows_ = 8;            // picture rows per MCU row
    std::vector<int> scanOrder_;  // the components in the order the scan codes them
    std::vector<std::uint8_t> mcuColumnNeeded_;
    std::array<HuffmanTable, NUM_HUFF_TBLS> dcTables_;
    std::array<HuffmanTable, NUM_HUFF_TBLS> acTables_;
    // Stays false for a table the file does not define; Plan tests for that separately by its null
    // pointer.
    std::array<bool, NUM_HUFF_TBLS> dcBad_{};
    std::array<bool, NUM_HUFF_TBLS> acBad_{};
    std::vector<Plane> planes_;
    std::size_t nextWanted_ = 0;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace

SampledDecode DecodeSampledPixels(JpegReader& reader, const SampledPixels& wanted, const SampledRowSink& sink,
                                  DenseSampling dense, int parts) {
    return SampledDecoder(reader, wanted, sink, dense, parts).Run();
}

}  // namespace pm
