/*
 * Decodes the coefficients of a progressive JPEG, scan after scan, and stores just the blocks the
 * caller asked for. Read runs the whole job: Plan lays out the storage and copies the header's
 * tables, then each scan goes through Start, DecodeScan and TakeMarkersUpToScan, which fills in
 * the next scan's header or reports the end of the image. The defined tables, the restart interval
 * and each component's record of bits still to come carry over from scan to scan, so the order of
 * these steps matters. Input that libjpeg would refuse, warn about or patch up makes Read return
 * false. After a true result, Block hands out the coefficients.
 */
#include "images/progressive_scans.h"

#include <algorithm>

namespace pm {
namespace {

// Marker codes as they stand after the 0xFF byte; the segment loop in TakeMarkersUpToScan compares
// against them.
constexpr int kDht = 0xC4;
constexpr int kSos = 0xDA;
constexpr int kDqt = 0xDB;
constexpr int kDri = 0xDD;
constexpr int kEoi = 0xD9;
constexpr int kCom = 0xFE;
constexpr int kApp0 = 0xE0;
constexpr int kApp14 = 0xEE;
constexpr int kApp15 = 0xEF;

// Rounds up for positive values: an image 1000 wide with MCUs of 16 gives 1015 / 16 = 63, the last
// MCU being partly padding.
int DivideUp(int a, int b) { return (a + b - 1) / b; }

}  // namespace

ProgressiveScans::ProgressiveScans(const jpeg_decompress_struct& header) : header_(header) {}

// The header must already be read up to its first scan, because the component count, sampling
// factors and first scan's parameters come from it. On false the kept blocks may be partly filled
// and are not a finished picture.
bool ProgressiveScans::Read(std::span<const std::uint8_t> buffered, std::FILE* file, std::span<const Wanted> wanted) {
    if (!Plan(wanted)) return false;
    // The first scan's header, as libjpeg read it.
    Scan scan;
    // MAX_COMPS_IN_SCAN is also the bound of the arrays in Scan, so the count is checked before
    // the loop writes to them.
    scan.count = header_.comps_in_scan;
    if (scan.count < 1 || scan.count > MAX_COMPS_IN_SCAN) return false;
    for (int i = 0; i < scan.count; ++i) {
        const jpeg_component_info& c = *header_.cur_comp_info[i];
        scan.components[static_cast<std::size_t>(i)] = c.component_index;
        scan.dcTables[static_cast<std::size_t>(i)] = c.dc_tbl_no;
        scan.acTables[static_cast<std::size_t>(i)] = c.ac_tbl_no;
    }
    scan.first = header_.Ss;
    scan.last = header_.Se;
    scan.high = header_.Ah;
    scan.low = header_.Al;
    // One reader serves every scan, so its position runs on from the coded data into the markers
    // and from there into the next scan.
    EntropyReader data(buffered, file);
    for (bool ended = false; !ended;) {
        // The order is fixed: Start builds the tables DecodeScan uses, and TakeMarkersUpToScan
        // overwrites scan, so it comes last. It may also redefine tables, which the next Start
        // then picks up.
        if (!Start(scan) || !DecodeScan(data, scan) || !TakeMarkersUpToScan(data, scan, ended)) return false;
    }
    return EveryCoefficientKnown();
}

// Gives the 64 coefficients of one block, pointing into the component's own storage. Row and
// column must both have been wanted: a dropped one is recorded as -1, which is not checked here
// and would lead to a wrong block.
const std::int16_t* ProgressiveScans::Block(int component, int blockRow, int blockColumn) const {
    const Component& c = components_[static_cast<std::size_t>(component)];
    const std::int32_t index =
        c.firstKept[static_cast<std::size_t>(blockRow)] + c.keptColumn[static_cast<std::size_t>(blockColumn)];
    return c.kept.data() + static_cast<std::size_t>(index) * DCTSIZE2;
}

// The components, the blocks kept, and the tables the header defined.
bool ProgressiveScans::Plan(std::span<const Wanted> wanted) {
    const int count = header_.num_components;
    // wanted needs one entry per component, in the header's order, and its row and column flags
    // must match the component's size in blocks exactly.
    if (static_cast<int>(wanted.size()) != count) return false;
    components_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const jpeg_component_info& info = header_.comp_info[i];
        // A scan names its components by id, and libjpeg takes the first that matches.
        for (int j = 0; j < i; ++j)
            if (header_.comp_info[j].component_id == info.component_id) return false;
        Component& c = components_[static_cast<std::size_t>(i)];
        const Wanted& w = wanted[static_cast<std::size_t>(i)];
        c.id = info.component_id;
        // These sizes leave out the blocks that merely fill up the last MCUs; Target relies on
        // that to recognise padding.
        c.blocksAcross = static_cast<int>(info.width_in_blocks);
        c.blocksDown = static_cast<int>(info.height_in_blocks);
        c.across = info.h_samp_factor;
        c.down = info.v_samp_factor;
        c.quantIndex = info.quant_tbl_no;
        if (static_cast<int>(w.rows.size()) != c.blocksDown || static_cast<int>(w.columns.size()) != c.blocksAcross)
            return false;
        // Wanted columns are numbered without gaps, dropped ones stay -1: flags 1, 0, 1 give 0,
        // -1, 1 and keptAcross 2.
        c.keptColumn.assign(w.columns.size(), -1);
        std::int32_t keptAcross = 0;
        for (std::size_t x = 0; x < w.columns.size(); ++x)
            if (w.columns[x] != 0) c.keptColumn[x] = keptAcross++;
        // Holds the index of a row's first kept block, not the row's number. With 3 columns kept
        // and rows 0 and 2 wanted it becomes 0, -1, 3, so kept column 1 of row 2 is block 3 + 1 =
        // 4, at coefficient 256.
        c.firstKept.assign(w.rows.size(), -1);
        std::int32_t keptDown = 0;
        for (std::size_t y = 0; y < w.rows.size(); ++y)
            if (w.rows[y] != 0) c.firstKept[y] = keptAcross * keptDown++;
        c.kept.assign(static_cast<std::size_t>(keptAcross) * static_cast<std::size_t>(keptDown) * DCTSIZE2, 0);
        // Has an entry for every block, kept or not: in an AC refinement scan the bits a block
        // takes up depend on which of its coefficients are already nonzero, so dropped blocks must
        // be followed too.
        c.nonzero.assign(static_cast<std::size_t>(c.blocksAcross) * static_cast<std::size_t>(c.blocksDown), 0);
        // -1 means never coded; otherwise the value is the number of low bits still missing, 0
        // once the coefficient is complete.
        c.bits.fill(-1);
    }
    // The tables are copied, so segments between scans can replace a slot here while libjpeg's own
    // tables stay as they were.
    for (std::size_t i = 0; i < NUM_HUFF_TBLS; ++i) {
        if ((dcHave_[i] = header_.dc_huff_tbl_ptrs[i] != nullptr)) dcDefined_[i] = *header_.dc_huff_tbl_ptrs[i];
        if ((acHave_[i] = header_.ac_huff_tbl_ptrs[i] != nullptr)) acDefined_[i] = *header_.ac_huff_tbl_ptrs[i];
    }
    for (std::size_t i = 0; i < NUM_QUANT_TBLS; ++i)
        if ((quantHave_[i] = header_.quant_tbl_ptrs[i] != nullptr)) quantDefined_[i] = *header_.quant_tbl_ptrs[i];
    restartInterval_ = header_.restart_interval;
    return true;
}

// What libjpeg does as a scan starts: the scan's parameters checked, the progression
// recorded, the quantisation tables latched, the scan's Huffman tables made.
bool ProgressiveScans::Start(const Scan& scan) {
    // A scan carries either DC alone (band 0 to 0, possibly several components) or an AC band
    // within 1 to 63 of a single component. A band of 0 to 63, as in a baseline file, is therefore
    // refused.
    const bool dc = scan.first == 0;
    // libjpeg refuses these.
    if (dc ? scan.last != 0 : (scan.first > scan.last || scan.last >= DCTSIZE2 || scan.count != 1)) return false;
    // Refinement adds exactly one bit per scan: high 2 must come with low 1.
    if (scan.high != 0 && scan.low != scan.high - 1) return false;
    if (scan.low > 13) return false;
    if (scan.count > 1) {
        // Only interleaved scans have this limit. Sampling 2x2, 1x1 and 1x1 makes 4 + 1 + 1 = 6
        // blocks in an MCU.
        int blocks = 0;
        for (int i = 0; i < scan.count; ++i) {
            const Component& c = components_[static_cast<std::size_t>(scan.components[static_cast<std::size_t>(i)])];
            blocks += c.across * c.down;
        }
        if (blocks > D_MAX_BLOCKS_IN_MCU) return false;
    }
    for (int i = 0; i < scan.count; ++i) {
        Component& c = components_[static_cast<std::size_t>(scan.components[static_cast<std::size_t>(i)])];
        // libjpeg warns of an AC scan before the component's DC, and of a coefficient
        // coded twice or refined out of turn.
        if (!dc && c.bits[0] < 0) return false;
        for (int k = scan.first; k <= scan.last; ++k) {
            int& bits = c.bits[static_cast<std::size_t>(k)];
            // A first scan needs high 0, which matches -1 through the max. If it leaves low 1, the
            // next scan of this coefficient must have high 1 and low 0, after which bits is 0.
            if (scan.high != std::max(bits, 0)) return false;
            bits = scan.low;
        }
        if (!c.latched) {
            if (c.quantIndex < 0 || c.quantIndex >= NUM_QUANT_TBLS ||
                !quantHave_[static_cast<std::size_t>(c.quantIndex)])
                return false;
            // The table is taken at the component's first scan and kept: a later segment that
            // redefines the slot affects only components not yet started.
            c.quant = quantDefined_[static_cast<std::size_t>(c.quantIndex)];
            c.latched = true;
        }
        // A DC refinement scan has no Huffman codes and so needs no table. The DC tables are
        // stored by the component's place in the scan, not by slot, the same number Target passes
        // on as inScan.
        if (dc && scan.high == 0) {
            const int table = scan.dcTables[static_cast<std::size_t>(i)];
            if (table < 0 || table >= NUM_HUFF_TBLS || !dcHave_[static_cast<std::size_t>(table)] ||
                !dcTables_[static_cast<std::size_t>(i)].Build(dcDefined_[static_cast<std::size_t>(table)],
                                                              HuffmanCoding::Dc))
                return false;
            dcTablePointers_[static_cast<std::size_t>(i)] = &dcTables_[static_cast<std::size_t>(i)];
        } else if (!dc) {
            // AC scans need their table for refinement as well. One acTable_ is enough, since such
            // a scan has one component.
            const int table = scan.acTables[static_cast<std::size_t>(i)];
            if (table < 0 || table >= NUM_HUFF_TBLS || !acHave_[static_cast<std::size_t>(table)] ||
                !acTable_.Build(acDefined_[static_cast<std::size_t>(table)], HuffmanCoding::ProgressiveAc))
                return false;
        }
    }
    return true;
}

// Says where a block's decoded values go. A dropped block gets no coefficient storage but keeps
// its nonzero entry; a padding block gets neither, yet stays in the list because its bits are in
// the data and must be consumed.
BlockTarget ProgressiveScans::Target(int component, int blockRow, int blockColumn, int inScan) {
    Component& c = components_[static_cast<std::size_t>(component)];
    // Blocks past the component's edge fill its last MCUs in an interleaved scan only.
    if (blockRow >= c.blocksDown || blockColumn >= c.blocksAcross) return {nullptr, nullptr, inScan};
    const std::int32_t row = c.firstKept[static_cast<std::size_t>(blockRow)];
    const std::int32_t column = c.keptColumn[static_cast<std::size_t>(blockColumn)];
    std::int16_t* kept =
        row >= 0 && column >= 0 ? c.kept.data() + static_cast<std::size_t>(row + column) * DCTSIZE2 : nullptr;
    return {kept,
            &c.nonzero[static_cast<std::size_t>(blockRow) * static_cast<std::size_t>(c.blocksAcross) +
                       static_cast<std::size_t>(blockColumn)],
            inScan};
}

// Lists the blocks of one MCU row in the order the file codes them: MCU by MCU, within it
// component by component, and each component's blocks row by row from the left.
void ProgressiveScans::RowTargets(const Scan& scan, int mcuRow, std::vector<BlockTarget>& targets) {
    targets.clear();
    if (scan.count == 1) {
        // One component alone: its blocks one by one, no padding.
        const int component = scan.components[0];
        const int across = components_[static_cast<std::size_t>(component)].blocksAcross;
        for (int x = 0; x < across; ++x) targets.push_back(Target(component, mcuRow, x, 0));
        return;
    }
    const int mcusAcross = DivideUp(static_cast<int>(header_.image_width), 8 * header_.max_h_samp_factor);
    for (int mcu = 0; mcu < mcusAcross; ++mcu) {
        for (int i = 0; i < scan.count; ++i) {
            const int component = scan.components[static_cast<std::size_t>(i)];
            const Component& c = components_[static_cast<std::size_t>(component)];
            for (int y = 0; y < c.down; ++y)
                for (int x = 0; x < c.across; ++x)
                    targets.push_back(Target(component, mcuRow * c.down + y, mcu * c.across + x, i));
        }
    }
}

// Picks one of four decoders by band and by first or refining pass. DC passes use the predictions
// in dc_, AC passes the run in eobRun_; both live in members because they continue across calls
// and MCU rows.
bool ProgressiveScans::DecodeBlocks(EntropyReader& data, const Scan& scan, std::span<const BlockTarget> blocks) {
    const SpectralBand band{scan.first, scan.last, scan.low};
    if (scan.first == 0) {
        return scan.high == 0 ? data.DecodeDcFirst(blocks, dcTablePointers_.data(), dc_.data(), scan.low)
                              : data.DecodeDcRefinement(blocks, scan.low);
    }
    return scan.high == 0 ? data.DecodeAcFirst(blocks, acTable_, band, eobRun_)
                          : data.DecodeAcRefinement(blocks, acTable_, band, eobRun_);
}

bool ProgressiveScans::DecodeScan(EntropyReader& data, const Scan& scan) {
    int mcuRows = 0;
    std::size_t blocksPerMcu = 0;
    // In a scan of one component an MCU is a single block, so the rows are the component's own
    // block rows, without padding.
    if (scan.count == 1) {
        mcuRows = components_[static_cast<std::size_t>(scan.components[0])].blocksDown;
        blocksPerMcu = 1;
    } else {
        mcuRows = DivideUp(static_cast<int>(header_.image_height), 8 * header_.max_v_samp_factor);
        for (int i = 0; i < scan.count; ++i) {
            const Component& c = components_[static_cast<std::size_t>(scan.components[static_cast<std::size_t>(i)])];
            blocksPerMcu += static_cast<std::size_t>(c.across * c.down);
        }
    }
    dc_.fill(0);
    eobRun_ = 0;
    const unsigned interval = restartInterval_;
    unsigned untilRestart = interval;
    int restartNumber = 0;
    std::vector<BlockTarget> targets;
    for (int mcuRow = 0; mcuRow < mcuRows; ++mcuRow) {
        RowTargets(scan, mcuRow, targets);
        std::span<const BlockTarget> left(targets);
        while (!left.empty()) {
            std::size_t mcus = left.size() / blocksPerMcu;
            if (interval != 0) {
                // At the end of a restart interval, before the next MCU: its marker, after
                // which the predictions and the run of ended blocks start again.
                if (untilRestart == 0) {
                    if (!data.TakeRestartMarker(restartNumber)) return false;
                    restartNumber = (restartNumber + 1) & 7;
                    untilRestart = interval;
                    dc_.fill(0);
                    eobRun_ = 0;
                }
                // Each turn stops at the row's end or the restart interval's, whichever is nearer.
                // With 100 MCUs a row and an interval of 40, the first row goes 40, 40, 20 and the
                // next begins with 20. The reset above keeps untilRestart over 0 here, so every
                // turn advances.
                mcus = std::min<std::size_t>(mcus, untilRestart);
                untilRestart -= static_cast<unsigned>(mcus);
            }
            if (!DecodeBlocks(data, scan, left.first(mcus * blocksPerMcu))) return false;
            left = left.subspan(mcus * blocksPerMcu);
        }
        // A file cut short is left as soon as that shows, not decoded on from zeros.
        if (data.Unclean()) return false;
    }
    return true;
}

// The markers after a scan, up to the next scan's header (read into scan) or the end of
// the image (ended).
bool ProgressiveScans::TakeMarkersUpToScan(EntropyReader& data, Scan& scan, bool& ended) {
    // Passed-over segments are read into body too, as that is what moves the reader on to the next
    // marker.
    std::vector<std::uint8_t> body;
    for (;;) {
        const int marker = data.TakeMarkerAfterScan();
        if (marker == kEoi) {
            ended = true;
            return true;
        }
        // libjpeg looks into JFIF and Adobe blocks wherever they stand, and warns of some.
        const bool passedOver = marker == kCom || (marker > kApp0 && marker <= kApp15 && marker != kApp14);
        // Any other code, such as a second frame header, ends the read with false.
        if (marker != kDht && marker != kDqt && marker != kDri && marker != kSos && !passedOver) return false;
        if (!data.TakeSegment(body)) return false;
        if (marker == kSos) return ReadScanHeader(body, scan);
        if (marker == kDht && !ReadHuffmanTables(body)) return false;
        if (marker == kDqt && !ReadQuantTables(body)) return false;
        if (marker == kDri) {
            if (body.size() != 2) return false;
            // Holds for the following scans until another such segment changes it; 0 turns
            // restarts off. Bytes 0x00 0x28 give 40.
            restartInterval_ = static_cast<unsigned>(body[0] << 8 | body[1]);
        }
    }
}

bool ProgressiveScans::ReadScanHeader(const std::vector<std::uint8_t>& body, Scan& scan) const {
    if (body.empty()) return false;
    const int count = body[0];
    // The body is the count, two bytes per component and three for band and bit positions: 10
    // bytes for 3 components.
    if (count < 1 || count > MAX_COMPS_IN_SCAN || body.size() != static_cast<std::size_t>(2 * count + 4)) return false;
    scan.count = count;
    for (int i = 0; i < count; ++i) {
        const int id = body[static_cast<std::size_t>(1 + 2 * i)];
        const int tables = body[static_cast<std::size_t>(2 + 2 * i)];
        const auto found =
            std::find_if(components_.begin(), components_.end(), [id](const Component& c) { return c.id == id; });
        if (found == components_.end()) return false;
        const int index = static_cast<int>(found - components_.begin());
        for (int j = 0; j < i; ++j)
            if (scan.components[static_cast<std::size_t>(j)] == index) return false;
        scan.components[static_cast<std::size_t>(i)] = index;
        // Table numbers and the band are stored unchecked here; Start tests them before they serve
        // as an index.
        scan.dcTables[static_cast<std::size_t>(i)] = tables >> 4;
        scan.acTables[static_cast<std::size_t>(i)] = tables & 15;
    }
    const std::size_t at = static_cast<std::size_t>(1 + 2 * count);
    scan.first = body[at];
    scan.last = body[at + 1];
    scan.high = body[at + 2] >> 4;
    // High and low share a byte: 0x21 is high 2, low 1.
    scan.low = body[at + 2] & 15;
    return true;
}

bool ProgressiveScans::ReadHuffmanTables(const std::vector<std::uint8_t>& body) {
    std::size_t at = 0;
    // One segment may define several tables, each with a byte for kind and slot, 16 counts by code
    // length, and then as many symbols as the counts add up to.
    while (at < body.size()) {
        if (body.size() - at < 17) return false;
        const int index = body[at];
        JHUFF_TBL table{};
        int count = 0;
        for (int length = 1; length <= 16; ++length) {
            table.bits[length] = body[at + static_cast<std::size_t>(length)];
            count += table.bits[length];
        }
        at += 17;
        // Sixteen counts can add up to 4080, so the total is checked against both huffval's 256
        // entries and the bytes left before anything is copied.
        if (count > 256 || static_cast<std::size_t>(count) > body.size() - at) return false;
        std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(at), count, std::begin(table.huffval));
        at += static_cast<std::size_t>(count);
        const int slot = index & 0x0F;
        if ((index & ~0x1F) != 0 || slot >= NUM_HUFF_TBLS) return false;
        // Bit 0x10 tells AC from DC: 0x11 is AC slot 1, 0x01 is DC slot 1. Tables already built
        // are untouched; Start builds from the new definition.
        if ((index & 0x10) != 0) {
            acDefined_[static_cast<std::size_t>(slot)] = table;
            acHave_[static_cast<std::size_t>(slot)] = true;
        } else {
            dcDefined_[static_cast<std::size_t>(slot)] = table;
            dcHave_[static_cast<std::size_t>(slot)] = true;
        }
    }
    return true;
}

bool ProgressiveScans::ReadQuantTables(const std::vector<std::uint8_t>& body) {
    std::size_t at = 0;
    while (at < body.size()) {
        const int precision = body[at] >> 4;
        const int slot = body[at] & 0x0F;
        ++at;
        // Entries take one byte, or two with the high byte first: 0x01 0x2C is 300.
        const std::size_t bytes = precision == 0 ? 1 : 2;
        // A table cut short libjpeg fills in its own way: that is left to it.
        if (precision > 1 || slot >= NUM_QUANT_TBLS || body.size() - at < bytes * DCTSIZE2) return false;
        JQUANT_TBL& table = quantDefined_[static_cast<std::size_t>(slot)];
        table = JQUANT_TBL{};
        for (std::size_t k = 0; k < DCTSIZE2; ++k) {
            const unsigned value = bytes == 1 ? body[at] : (unsigned{body[at]} << 8 | body[at + 1]);
            // The file lists the entries in zigzag order, while quantval is in row-by-row order.
            table.quantval[kNaturalOrder[k]] = static_cast<UINT16>(value);
            at += bytes;
        }
        quantHave_[static_cast<std::size_t>(slot)] = true;
    }
    return true;
}

// Where a scan was left out, libjpeg smooths the blocks' lowest frequencies across their
// neighbours, a step this decoder does not take.
bool ProgressiveScans::EveryCoefficientKnown() const {
    for (const Component& c : components_)
        for (const int bits : c.bits)
            if (bits != 0) return false;
    return true;
}

}  // namespace pm
