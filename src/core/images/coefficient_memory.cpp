/*
 * Places libjpeg's whole-picture block arrays in a buffer of the caller by replacing four methods
 * of its memory manager. Arrays are first requested, then realized together, then accessed by row
 * ranges; releasing the image pool makes the object ready for the next picture. The replacements
 * find their object through client_data, which must therefore stay untouched, and the saved
 * originals still serve the other arrays and allocations.
 */
#include "images/coefficient_memory.h"

#include <algorithm>
#include <cstring>

#include <jerror.h>

namespace pm {
namespace {

// libjpeg asks for at most one array per component, of which a frame has at most 4.
constexpr std::size_t kMostArrays = MAX_COMPONENTS;

}  // namespace

void CoefficientMemory::Install(jpeg_decompress_struct& cinfo, std::span<std::byte> memory) {
    memory_ = memory;
    arrays_.clear();
    // Request hands out addresses of elements, so the vector must not grow past this reservation;
    // the limit check there sees to it.
    arrays_.reserve(kMostArrays);
    realized_ = false;
    // The copy has to be taken before the methods are replaced. Install once per cinfo: a second
    // call would save our own methods as the originals, and Realize would then call itself without
    // end.
    libjpeg_ = *cinfo.mem;
    cinfo.client_data = this;
    cinfo.mem->request_virt_barray = &CoefficientMemory::Request;
    cinfo.mem->realize_virt_arrays = &CoefficientMemory::Realize;
    cinfo.mem->access_virt_barray = &CoefficientMemory::Access;
    cinfo.mem->free_pool = &CoefficientMemory::FreePool;
}

CoefficientMemory& CoefficientMemory::Of(j_common_ptr cinfo) {
    return *static_cast<CoefficientMemory*>(cinfo->client_data);
}

jvirt_barray_ptr CoefficientMemory::Request(j_common_ptr cinfo, int pool, boolean clearFirst, JDIMENSION blocksPerRow,
                                            JDIMENSION rows, JDIMENSION mostRowsAtOnce) {
    CoefficientMemory& self = Of(cinfo);
    // As libjpeg: arrays live for one image only, and are asked for before they are made.
    if (pool != JPOOL_IMAGE) ERREXIT1(cinfo, JERR_BAD_POOL_ID, pool);
    if (self.realized_ || self.arrays_.size() == kMostArrays) ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    BlockArray& array = self.arrays_.emplace_back();
    array.rows = rows;
    array.blocksPerRow = blocksPerRow;
    array.mostRowsAtOnce = mostRowsAtOnce;
    array.clearFirst = clearFirst != FALSE;
    return reinterpret_cast<jvirt_barray_ptr>(&array);
}

void CoefficientMemory::Realize(j_common_ptr cinfo) {
    CoefficientMemory& self = Of(cinfo);
    self.libjpeg_.realize_virt_arrays(cinfo);  // its sample arrays, if any
    if (self.realized_) return;
    self.realized_ = true;
    std::size_t total = 0;
    for (const BlockArray& array : self.arrays_)
        total += static_cast<std::size_t>(array.rows) * array.blocksPerRow * sizeof(JBLOCK);
    // The buffer takes all arrays or none. With 128-byte blocks, a single array of 2 rows by 3
    // blocks needs 768 bytes: a buffer of 768 holds it, one of 767 leaves it to libjpeg.
    std::byte* next = total <= self.memory_.size() ? self.memory_.data() : nullptr;
    for (BlockArray& array : self.arrays_) {
        const std::size_t rowBytes = static_cast<std::size_t>(array.blocksPerRow) * sizeof(JBLOCK);
        const std::size_t bytes = rowBytes * array.rows;
        // Row starts come from libjpeg's image pool even when the blocks lie in the buffer, so
        // they are released with the picture.
        auto* rowStarts = static_cast<JBLOCKARRAY>(
            self.libjpeg_.alloc_small(cinfo, JPOOL_IMAGE, sizeof(JBLOCKROW) * std::max<JDIMENSION>(array.rows, 1)));
        std::byte* blocks = next;
        if (blocks)
            next += bytes;
        else
            blocks =
                static_cast<std::byte*>(self.libjpeg_.alloc_large(cinfo, JPOOL_IMAGE, std::max<std::size_t>(bytes, 1)));
        for (JDIMENSION row = 0; row < array.rows; ++row)
            rowStarts[row] = reinterpret_cast<JBLOCKROW>(blocks + rowBytes * row);
        array.rowStarts = rowStarts;
        array.firstUnsetRow = 0;
    }
}

JBLOCKARRAY CoefficientMemory::Access(j_common_ptr cinfo, jvirt_barray_ptr handle, JDIMENSION startRow,
                                      JDIMENSION rowCount, boolean writable) {
    BlockArray& array = *reinterpret_cast<BlockArray*>(handle);
    const JDIMENSION endRow = startRow + rowCount;
    if (endRow > array.rows || rowCount > array.mostRowsAtOnce || array.rowStarts == nullptr)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    // The part about to be used is defined first, as libjpeg's own arrays do it.
    if (array.firstUnsetRow < endRow) {
        JDIMENSION unsetRow = array.firstUnsetRow;
        if (unsetRow < startRow) {
            if (writable) ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);  // a writer skipped rows
            unsetRow = startRow;                                    // a reader may look ahead
        }
        // Only a writer moves the mark. With the mark at 4, reading rows 6 and 7 of a clearing
        // array zeroes them and leaves it at 4; writing rows 4 and 5 moves it to 6.
        if (writable) array.firstUnsetRow = endRow;
        if (array.clearFirst) {
            const std::size_t rowBytes = static_cast<std::size_t>(array.blocksPerRow) * sizeof(JBLOCK);
            for (; unsetRow < endRow; ++unsetRow) std::memset(array.rowStarts[unsetRow], 0, rowBytes);
        } else if (!writable) {
            ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);  // a reader of rows never written
        }
    }
    // Entry 0 of the result is row startRow, not row 0 of the array.
    return array.rowStarts + startRow;
}

void CoefficientMemory::FreePool(j_common_ptr cinfo, int pool) {
    CoefficientMemory& self = Of(cinfo);
    if (pool == JPOOL_IMAGE) {
        // Clearing keeps the reserved capacity, but the handles given out for this picture are
        // dead from here on.
        self.arrays_.clear();
        self.realized_ = false;
    }
    self.libjpeg_.free_pool(cinfo, pool);
}

}  // namespace pm
