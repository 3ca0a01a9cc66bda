#pragma once
// Where libjpeg keeps the coefficients of a whole picture (the block arrays of a
// progressive or other multi-scan decode): in memory the caller hands in, so that a
// block kept between pictures (DecodeMemory) takes them instead of fresh pages from the
// system. The arrays behave as libjpeg's own in-memory ones do, byte for byte: rows are
// cleared before their first use where libjpeg clears them, and a bad access ends the
// decode with libjpeg's own error.
#include <cstddef>
#include <cstdio>
#include <span>
#include <vector>

#include <jpeglib.h>

namespace pm {

class CoefficientMemory {
public:
    CoefficientMemory() = default;
    CoefficientMemory(const CoefficientMemory&) = delete;
    CoefficientMemory& operator=(const CoefficientMemory&) = delete;

    // Takes over cinfo's block arrays from now on (after jpeg_create_decompress, before
    // jpeg_start_decompress); this object must outlive cinfo's decoding. Arrays that do
    // not fit memory are made by libjpeg's memory manager as before.
    void Install(jpeg_decompress_struct& cinfo, std::span<std::byte> memory);

    struct BlockArray {
        JDIMENSION rows = 0;
        JDIMENSION blocksPerRow = 0;
        JDIMENSION mostRowsAtOnce = 0;
        bool clearFirst = false;
        JDIMENSION firstUnsetRow = 0;  // rows from here on were never written
        JBLOCKARRAY rowStarts = nullptr;
    };

private:
    static jvirt_barray_ptr Request(j_common_ptr cinfo, int pool, boolean clearFirst, JDIMENSION blocksPerRow,
                                    JDIMENSION rows, JDIMENSION mostRowsAtOnce);
    static void Realize(j_common_ptr cinfo);
    static JBLOCKARRAY Access(j_common_ptr cinfo, jvirt_barray_ptr array, JDIMENSION startRow, JDIMENSION rowCount,
                              boolean writable);
    static void FreePool(j_common_ptr cinfo, int pool);
    static CoefficientMemory& Of(j_common_ptr cinfo);

    std::span<std::byte> memory_;
    std::vector<BlockArray> arrays_;  // reserved ahead: libjpeg holds pointers to them
    bool realized_ = false;
    jpeg_memory_mgr libjpeg_{};  // libjpeg's own methods
};

}  // namespace pm
