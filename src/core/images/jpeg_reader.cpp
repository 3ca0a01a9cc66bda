#include "images/jpeg_reader.h"

#include <jerror.h>

#include <cstring>
#include <stdexcept>

#include "images/row_skipping.h"
#include "platform/regular_file.h"

namespace pm {

JpegReader::JpegReader(const std::filesystem::path& source)
    : source_(source), context_("Cannot read the picture \"" + source.string() + "\"") {
    OpenedStream opened = OpenRegularFileStream(source);
    if (!opened.file) throw Error(context_ + ": " + opened.problem + ".");
    file_ = std::move(opened.file);
    cinfo_.err = InitJpegErrors(errors_);
    try {
        // Creating the decoder allocates, and a failure there is reported through the
        // error manager like any other.
        RunGuarded(errors_, context_, [this] {
            jpeg_create_decompress(&cinfo_);
            jpeg_stdio_src(&cinfo_, file_.get());
            // The Exif block (APP1) holds the orientation; libjpeg drops markers it is not
            // asked to keep.
            jpeg_save_markers(&cinfo_, JPEG_APP0 + 1, 0xFFFF);
            jpeg_read_header(&cinfo_, TRUE);
        });
    } catch (...) {
        // The destructor does not run for a constructor that throws. Destroying is safe
        // on a decoder whose creation failed: it has no memory manager yet.
        jpeg_destroy_decompress(&cinfo_);
        throw;
    }
    errors_.readingHeader = false;
    size_ = {static_cast<int>(cinfo_.image_width), static_cast<int>(cinfo_.image_height)};
    for (jpeg_saved_marker_ptr marker = cinfo_.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < 6 || std::memcmp(marker->data, "Exif\0\0", 6) != 0)
            continue;
        // Only the first Exif block counts, as in every viewer.
        orientation_ = ParseExifOrientation(marker->data, marker->data_length);
        break;
    }
}

JpegReader::~JpegReader() { jpeg_destroy_decompress(&cinfo_); }

std::string BeyondPictureBound(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
           std::to_string(kMaxPicturePixels / 1'000'000) + " megapixels a picture may have.";
}

void JpegReader::SetScale(int denominator) {
    cinfo_.scale_num = 1;
    cinfo_.scale_denom = static_cast<unsigned>(denominator);
}

std::int64_t JpegReader::WholePictureBytes() const {
    if (std::int64_t{cinfo_.image_width} * cinfo_.image_height > kMaxPicturePixels) return 0;
    // jpeg_has_multiple_scans takes no const decoder and changes nothing.
    auto& cinfo = const_cast<jpeg_decompress_struct&>(cinfo_);
    if (!jpeg_has_multiple_scans(&cinfo)) return 0;
    std::int64_t blocks = 0;
    for (int c = 0; c < cinfo_.num_components; ++c) {
        const jpeg_component_info& component = cinfo_.comp_info[c];
        // libjpeg rounds each component up to whole units of its sampling factors.
        const auto roundUp = [](std::int64_t n, std::int64_t unit) { return (n + unit - 1) / unit * unit; };
        blocks += roundUp(component.width_in_blocks, component.h_samp_factor) *
                  roundUp(component.height_in_blocks, component.v_samp_factor);
    }
    return blocks * static_cast<std::int64_t>(sizeof(JBLOCK));
}

void JpegReader::KeepWholePictureIn(std::span<std::byte> memory) {
    if (memory.empty()) return;
    if (!coefficients_) coefficients_ = std::make_unique<CoefficientMemory>();
    coefficients_->Install(cinfo_, memory);
}

void JpegReader::Start() {
    const std::int64_t width = cinfo_.image_width;
    const std::int64_t height = cinfo_.image_height;
    if (width * height > kMaxPicturePixels)
        throw Error(context_ + ": it claims to be " + BeyondPictureBound(width, height));
    // libjpeg turns YCCK into CMYK but neither into RGB: that last step is done here.
    cmyk_ = cinfo_.jpeg_color_space == JCS_CMYK || cinfo_.jpeg_color_space == JCS_YCCK;
    // Adobe software writes CMYK (and YCCK) inverted and marks its files with its APP14
    // marker; CMYK without that marker is taken as plain ink amounts.
    inverted_ = cmyk_ && cinfo_.saw_Adobe_marker;
    cinfo_.out_color_space = cmyk_ ? JCS_CMYK : JCS_RGB;
    RunGuarded(errors_, context_, [this] { jpeg_start_decompress(&cinfo_); });
    size_ = {static_cast<int>(cinfo_.output_width), static_cast<int>(cinfo_.output_height)};
    if (cmyk_) cmykRow_.resize(static_cast<std::size_t>(size_.width) * 4);
    skipsExactly_ = LibjpegSkipsRowsExactly(cinfo_);
}

void JpegReader::ReadRow(std::uint8_t* rgb) {
    JSAMPROW row = cmyk_ ? cmykRow_.data() : rgb;
    RunGuarded(errors_, context_, [this, &row] {
        // A damaged file can make libjpeg suspend with no row: only a stdio source that
        // hit an error does that, and it must not loop forever.
        if (jpeg_read_scanlines(&cinfo_, &row, 1) != 1) ERREXIT(&cinfo_, JERR_INPUT_EOF);
    });
    if (cmyk_) ConvertCmykRow(rgb);
}

void JpegReader::SkipRows(int count) {
    if (count <= 0) return;
    const auto wanted = static_cast<JDIMENSION>(count);
    if (cinfo_.output_scanline + wanted >= cinfo_.output_height)
        throw std::logic_error("JpegReader::SkipRows would pass the last row");
    if (!skipsExactly_ || errors_.warned) {
        passedRow_.resize(static_cast<std::size_t>(size_.width) * 3);
        for (int i = 0; i < count; ++i) ReadRow(passedRow_.data());
        return;
    }
    RunGuarded(errors_, context_, [this, wanted] {
        if (jpeg_skip_scanlines(&cinfo_, wanted) != wanted) ERREXIT(&cinfo_, JERR_INPUT_EOF);
    });
    if (errors_.warned) skippedOverDamage_ = true;
}

void JpegReader::ConvertCmykRow(std::uint8_t* rgb) const {
    const std::uint8_t* in = cmykRow_.data();
    const auto width = static_cast<std::size_t>(size_.width);
    for (std::size_t x = 0; x < width; ++x, in += 4, rgb += 3) {
        // Amounts of paper left: 255 - ink, or the stored value itself when inverted.
        const unsigned k = inverted_ ? in[3] : 255u - in[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned paper = inverted_ ? in[c] : 255u - in[c];
            rgb[c] = static_cast<std::uint8_t>((paper * k + 127u) / 255u);
        }
    }
}

void JpegReader::Finish() {
    RunGuarded(errors_, context_, [this] { jpeg_finish_decompress(&cinfo_); });
}

PictureSize ReadJpegSize(const std::filesystem::path& source) { return JpegReader(source).size(); }

}  // namespace pm
