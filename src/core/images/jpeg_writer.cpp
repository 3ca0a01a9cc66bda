#include "images/jpeg_writer.h"

#include <jerror.h>

#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace pm {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

// The destination's callbacks run inside libjpeg, which no exception may pass through:
// running out of memory is reported through libjpeg's error manager instead, which leaves
// by longjmp (and so outside any handler).
bool Resized(std::string& bytes, std::size_t size) noexcept {
    try {
        bytes.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace

std::string& JpegWriter::BytesOf(j_compress_ptr cinfo) { return *reinterpret_cast<Destination*>(cinfo->dest)->bytes; }

// The destination grows a string: the buffer libjpeg fills is always its unused tail.
void JpegWriter::InitDestination(j_compress_ptr cinfo) {
    std::string& bytes = BytesOf(cinfo);
    if (!Resized(bytes, kChunk)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    cinfo->dest->next_output_byte = reinterpret_cast<JOCTET*>(bytes.data());
    cinfo->dest->free_in_buffer = bytes.size();
}

boolean JpegWriter::EmptyOutputBuffer(j_compress_ptr cinfo) {
    // Called when the whole buffer is full, whatever free_in_buffer says.
    std::string& bytes = BytesOf(cinfo);
    const std::size_t used = bytes.size();
    if (!Resized(bytes, used * 2)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    cinfo->dest->next_output_byte = reinterpret_cast<JOCTET*>(bytes.data() + used);
    cinfo->dest->free_in_buffer = bytes.size() - used;
    return TRUE;
}

void JpegWriter::TermDestination(j_compress_ptr cinfo) {
    std::string& bytes = BytesOf(cinfo);
    bytes.resize(bytes.size() - cinfo->dest->free_in_buffer);
}

JpegWriter::JpegWriter(int width, int height, std::string context, int quality) : context_(std::move(context)) {
    static_assert(std::is_standard_layout_v<Destination>);
    destination_.manager.init_destination = InitDestination;
    destination_.manager.empty_output_buffer = EmptyOutputBuffer;
    destination_.manager.term_destination = TermDestination;
    destination_.bytes = &bytes_;
    cinfo_.err = InitJpegErrors(errors_);
    try {
        // Creating the encoder allocates, and a failure there is reported through the
        // error manager like any other.
        RunGuarded(errors_, context_, [this, width, height, quality] {
            jpeg_create_compress(&cinfo_);
            cinfo_.dest = &destination_.manager;
            cinfo_.image_width = static_cast<JDIMENSION>(width);
            cinfo_.image_height = static_cast<JDIMENSION>(height);
            cinfo_.input_components = 3;
            cinfo_.in_color_space = JCS_RGB;
            jpeg_set_defaults(&cinfo_);
            jpeg_set_quality(&cinfo_, quality, TRUE);
            jpeg_start_compress(&cinfo_, TRUE);
        });
    } catch (...) {
        // The destructor does not run for a constructor that throws. Destroying is safe
        // on an encoder whose creation failed: it has no memory manager yet.
        jpeg_destroy_compress(&cinfo_);
        throw;
    }
}

JpegWriter::~JpegWriter() { jpeg_destroy_compress(&cinfo_); }

void JpegWriter::WriteRow(const std::uint8_t* rgb) {
    // libjpeg's row type is not const, but it only reads the rows it is given.
    JSAMPROW row = const_cast<JSAMPROW>(rgb);
    RunGuarded(errors_, context_, [this, &row] { jpeg_write_scanlines(&cinfo_, &row, 1); });
}

std::string JpegWriter::Finish() {
    RunGuarded(errors_, context_, [this] { jpeg_finish_compress(&cinfo_); });
    return std::move(bytes_);
}

}  // namespace pm
