#include "images/sampled_decode.h"

#include <algorithm>
#include <array>
#include <memory>

#include "images/islow_idct.h"
#include "images/jpeg_entropy.h"
#include "images/progressive_scans.h"

namespace pm {
namespace {

// libjpeg's YCbCr to RGB tables, at 16 bits.
struct YccTables {
    std::array<int, 256> crToR{};
    std::array<int, 256> cbToB{};
    std::array<std::int32_t, 256> crToG{};
    std::array<std::int32_t, 256> cbToG{};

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
    int lastDc = 0;
    std::vector<std::uint8_t> columnsOfBlock;  // by block column: bit c when sample column 8 * b + c is needed
    std::vector<std::uint8_t> rowsOfBlock;     // by block row: likewise for its rows
    int windowRows = 0;                        // three MCU rows of samples
    std::size_t stride = 0;
    std::vector<std::uint8_t> window;

    std::uint8_t* Row(int y) { return window.data() + static_cast<std::size_t>(y % windowRows) * stride; }

    void NeedColumn(int x) {
        columnsOfBlock[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(1u << (x % 8));
    }
    void NeedRow(int y) { rowsOfBlock[static_cast<std::size_t>(y / 8)] |= static_cast<std::uint8_t>(1u << (y % 8)); }

    // The samples that the pixel in column x / row y is made from.
    void NeedPixelColumn(int x) {
        if (across == 1) return NeedColumn(x);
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
        if (down == 1) {
            const std::uint8_t* row = Row(y);
            const int s = row[cx];
            if (odd) return cx == width - 1 ? s : (3 * s + row[cx + 1] + 2) >> 2;
            return cx == 0 ? s : (3 * s + row[cx - 1] + 1) >> 2;
        }
        const int cy = y / 2;
        const std::uint8_t* near = Row(cy);
        const std::uint8_t* far = Row(y % 2 != 0 ? std::min(cy + 1, height - 1) : std::max(cy - 1, 0));
        const auto sum = [near, far](int c) { return 3 * near[c] + far[c]; };
        const int here = sum(cx);
        if (odd) return cx == width - 1 ? (4 * here + 7) >> 4 : (3 * here + sum(cx + 1) + 7) >> 4;
        return cx == 0 ? (4 * here + 8) >> 4 : (3 * here + sum(cx - 1) + 8) >> 4;
    }
};

int DivideUp(std::int64_t a, std::int64_t b) { return static_cast<int>((a + b - 1) / b); }

class SampledDecoder {
public:
    SampledDecoder(JpegReader& reader, const SampledPixels& wanted, const SampledRowSink& sink, DenseSampling dense)
        : reader_(reader), header_(reader.header()), wanted_(wanted), sink_(sink), dense_(dense) {}

    SampledDecode Run() {
        if (!Plan()) return SampledDecode::LeftToLibjpeg;
        return header_.progressive_mode ? RunOnScans() : RunOnScan();
    }

private:
    // One sequential scan, read here block by block.
    SampledDecode RunOnScan() {
        EntropyReader data(reader_.ReadAhead(), reader_.file());
        for (int mcuRow = 0; mcuRow < mcuRows_; ++mcuRow) {
            if (!DecodeMcuRow(data, mcuRow)) return SampledDecode::LeftToLibjpeg;
            // A file cut short is left as soon as that shows, not decoded on from zeros.
            if (data.Unclean()) return SampledDecode::LeftToLibjpeg;
            // A row's upsampled chroma may take the first sample row of the next MCU row.
            if (mcuRow > 0) EmitRowsBefore(mcuRow * unitRows_);
        }
        if (!data.TakeEndOfImage()) return SampledDecode::LeftToLibjpeg;
        EmitRowsBefore(imageHeight_);
        return SampledDecode::Done;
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
        untilRestart_ = header_.restart_interval;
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

    bool DecodeMcuRow(EntropyReader& data, int mcuRow) {
        const bool rowNeeded = IsMcuRowNeeded(mcuRow);
        for (int mcu = 0; mcu < mcusAcross_;) {
            if (!TakeRestartWhenDue(data)) return false;
            if (rowNeeded && mcuColumnNeeded_[static_cast<std::size_t>(mcu)] != 0) {
                for (const int index : scanOrder_) {
                    if (!DecodeComponentOfMcu(data, planes_[static_cast<std::size_t>(index)], mcuRow, mcu))
                        return false;
                }
                ++mcu;
                continue;
            }
            // MCUs no sampled pixel needs, up to the next one needed or the end of the
            // restart interval, passed over in one go.
            int run = 1;
            while (mcu + run < mcusAcross_ &&
                   (!rowNeeded || mcuColumnNeeded_[static_cast<std::size_t>(mcu + run)] == 0) &&
                   (header_.restart_interval == 0 || untilRestart_ > 0)) {
                if (header_.restart_interval != 0) --untilRestart_;
                ++run;
            }
            if (!data.SkipMcus(mcuLayout_, run)) return false;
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

    // By MCU column: whether any block of it lies in a column sampling needs; and the
    // blocks of one MCU in the order the scan codes them.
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
        for (const int index : scanOrder_) {
            Plane& plane = planes_[static_cast<std::size_t>(index)];
            for (int i = 0; i < plane.mcuBlocksAcross * plane.mcuBlocksDown; ++i)
                mcuLayout_.push_back({plane.dc, plane.ac, &plane.lastDc});
        }
    }

    // Before an MCU: at the end of a restart interval, its marker, after which every
    // component's DC prediction starts again from 0.
    bool TakeRestartWhenDue(EntropyReader& data) {
        if (header_.restart_interval == 0) return true;
        if (untilRestart_ == 0) {
            if (!data.TakeRestartMarker(restartNumber_)) return false;
            restartNumber_ = (restartNumber_ + 1) & 7;
            untilRestart_ = header_.restart_interval;
            for (Plane& plane : planes_) plane.lastDc = 0;
        }
        --untilRestart_;
        return true;
    }

    // One component's blocks of one MCU: the samples sampling needs worked out, every
    // other block passed over.
    bool DecodeComponentOfMcu(EntropyReader& data, Plane& plane, int mcuRow, int mcu) {
        for (int by = 0; by < plane.mcuBlocksDown; ++by) {
            const int blockRow = mcuRow * plane.mcuBlocksDown + by;
            const unsigned rows =
                blockRow < plane.blocksDown ? plane.rowsOfBlock[static_cast<std::size_t>(blockRow)] : 0u;
            for (int bx = 0; bx < plane.mcuBlocksAcross; ++bx) {
                const int blockColumn = mcu * plane.mcuBlocksAcross + bx;
                const unsigned columns = rows != 0 && blockColumn < plane.blocksAcross
                                             ? plane.columnsOfBlock[static_cast<std::size_t>(blockColumn)]
                                             : 0u;
                const bool read = columns == 0 ? data.SkipBlock(*plane.dc, *plane.ac, plane.lastDc)
                                               : DecodeSamples(data, plane, blockRow, blockColumn, rows, columns);
                if (!read) return false;
            }
        }
        return true;
    }

    // The samples of one block in rows and columns (bits), into the component's window.
    bool DecodeSamples(EntropyReader& data, Plane& plane, int blockRow, int blockColumn, unsigned rows,
                       unsigned columns) {
        block_.fill(0);
        int largest = 0;
        if (!data.DecodeBlock(*plane.dc, *plane.ac, plane.lastDc, block_.data(), largest)) return false;
        std::uint8_t* out = plane.Row(blockRow * 8) + static_cast<std::size_t>(blockColumn) * 8;
        return plane.idct->Samples(block_.data(), largest, rows, columns, out,
                                   static_cast<std::ptrdiff_t>(plane.stride));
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
    J_COLOR_SPACE space_ = JCS_UNKNOWN;
    int imageWidth_ = 0;
    int imageHeight_ = 0;
    int mcusAcross_ = 0;
    int mcuRows_ = 0;
    int unitRows_ = 8;            // picture rows per MCU row
    std::vector<int> scanOrder_;  // the components in the order the scan codes them
    std::vector<std::uint8_t> mcuColumnNeeded_;
    std::vector<McuBlock> mcuLayout_;
    std::array<HuffmanTable, NUM_HUFF_TBLS> dcTables_;
    std::array<HuffmanTable, NUM_HUFF_TBLS> acTables_;
    std::array<bool, NUM_HUFF_TBLS> dcBad_{};
    std::array<bool, NUM_HUFF_TBLS> acBad_{};
    std::vector<Plane> planes_;
    unsigned untilRestart_ = 0;  // MCUs left in the restart interval
    int restartNumber_ = 0;      // of the next restart marker
    alignas(16) std::array<std::int16_t, 64> block_{};
    std::size_t nextWanted_ = 0;
    std::vector<std::uint8_t> rgb_;
};

}  // namespace

SampledDecode DecodeSampledPixels(JpegReader& reader, const SampledPixels& wanted, const SampledRowSink& sink,
                                  DenseSampling dense) {
    return SampledDecoder(reader, wanted, sink, dense).Run();
}

}  // namespace pm
