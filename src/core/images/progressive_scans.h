#pragma once
// The scans of a progressive Huffman-coded file, read by the entropy reader of our own
// (spectral selection, successive approximation, restart markers, tables defined between
// scans) into the coefficients libjpeg's own reading gives, but kept only for the blocks
// asked for; of every other block only which coefficients are not zero is kept, which is
// all the later scans' coding depends on. A file libjpeg would refuse or warn about, one
// whose scans leave a coefficient incomplete (libjpeg then smooths the blocks), and one
// showing anything else a clean file does not (markers it passes over, a table cut
// short, bytes before a marker) is left to libjpeg.
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include <jpeglib.h>

#include "images/jpeg_entropy.h"

namespace pm {

class ProgressiveScans {
public:
    // The blocks of one component asked for: those in a block row marked in rows and a
    // block column marked in columns (not zero), one entry for each of the component's
    // blocks down and across.
    struct Wanted {
        std::span<const std::uint8_t> rows;
        std::span<const std::uint8_t> columns;
    };

    // header: libjpeg's, read up to the data of the first scan.
    explicit ProgressiveScans(const jpeg_decompress_struct& header);

    // Reads every scan to the end-of-image marker from buffered (what libjpeg has read
    // ahead), then file. wanted: by component of the frame. False for a file left to libjpeg.
    bool Read(std::span<const std::uint8_t> buffered, std::FILE* file, std::span<const Wanted> wanted);

    // After Read: the coefficients of a block asked for, in natural order.
    const std::int16_t* Block(int component, int blockRow, int blockColumn) const;
    // After Read: the component's quantisation table, as libjpeg latches it when the
    // component's first scan starts (a table defined again later does not change it).
    const JQUANT_TBL& Quant(int component) const { return components_[static_cast<std::size_t>(component)].quant; }

private:
    struct Component {
        int id = 0;
        int blocksAcross = 0;
        int blocksDown = 0;
        int across = 1;  // blocks in an MCU of an interleaved scan
        int down = 1;
        int quantIndex = 0;
        std::vector<std::int32_t> firstKept;   // by block row: its first kept block, -1 for none
        std::vector<std::int32_t> keptColumn;  // by block column: its place in a kept row, -1 for none
        std::vector<std::int16_t> kept;        // 64 coefficients a kept block
        std::vector<std::uint64_t> nonzero;    // by block: the zigzag positions not zero so far
        std::array<int, DCTSIZE2> bits{};      // by coefficient: the bit coded down to, -1 before any
        bool latched = false;
        JQUANT_TBL quant{};
    };

    struct Scan {
        int count = 0;
        std::array<int, MAX_COMPS_IN_SCAN> components{};  // by index in the frame
        std::array<int, MAX_COMPS_IN_SCAN> dcTables{};
        std::array<int, MAX_COMPS_IN_SCAN> acTables{};
        int first = 0;  // Ss, Se, Ah, Al
        int last = 0;
        int high = 0;
        int low = 0;
    };

    bool Plan(std::span<const Wanted> wanted);
    bool Start(const Scan& scan);
    bool DecodeScan(EntropyReader& data, const Scan& scan);
    bool DecodeBlocks(EntropyReader& data, const Scan& scan, std::span<const BlockTarget> blocks);
    // The blocks of one row of the scan's MCUs, in the order they are coded.
    void RowTargets(const Scan& scan, int mcuRow, std::vector<BlockTarget>& targets);
    BlockTarget Target(int component, int blockRow, int blockColumn, int inScan);
    bool TakeMarkersUpToScan(EntropyReader& data, Scan& scan, bool& ended);
    bool ReadScanHeader(const std::vector<std::uint8_t>& body, Scan& scan) const;
    bool ReadHuffmanTables(const std::vector<std::uint8_t>& body);
    bool ReadQuantTables(const std::vector<std::uint8_t>& body);
    bool EveryCoefficientKnown() const;

    const jpeg_decompress_struct& header_;
    std::vector<Component> components_;
    std::array<JHUFF_TBL, NUM_HUFF_TBLS> dcDefined_{};
    std::array<JHUFF_TBL, NUM_HUFF_TBLS> acDefined_{};
    std::array<bool, NUM_HUFF_TBLS> dcHave_{};
    std::array<bool, NUM_HUFF_TBLS> acHave_{};
    std::array<JQUANT_TBL, NUM_QUANT_TBLS> quantDefined_{};
    std::array<bool, NUM_QUANT_TBLS> quantHave_{};
    unsigned restartInterval_ = 0;
    // The current scan's tables: DC by its components, and its one AC table.
    std::array<HuffmanTable, MAX_COMPS_IN_SCAN> dcTables_;
    std::array<const HuffmanTable*, MAX_COMPS_IN_SCAN> dcTablePointers_{};
    HuffmanTable acTable_;
    std::array<int, MAX_COMPS_IN_SCAN> dc_{};
    unsigned eobRun_ = 0;
};

}  // namespace pm
