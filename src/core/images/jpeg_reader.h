#pragma once
// Decodes a JPEG file row by row into 24-bit RGB, at full size and with libjpeg's default
// decoder settings (accurate integer DCT, fancy upsampling). Greyscale, CMYK and YCCK
// pictures come out as RGB too. Only libjpeg's small working buffers and one row are held.
// Every picture the program decodes is read this way, through libjpeg's stdio source: the
// same file always takes the same path through libjpeg, whose answer for some damaged data
// depends on the kind of source it reads from.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "images/coefficient_memory.h"
#include "images/jpeg_error.h"
#include "metadata/exif_orientation.h"
#include "platform/file_handles.h"

namespace pm {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The most pixels a picture may have, as the product of the width and the height its
// header states. Decoding a progressive picture holds all of its coefficients (up to six
// bytes a pixel for colour), and a few bytes of file can claim any size: this lets every
// camera's photos through and keeps one decoder below about 1.5 GB.
inline constexpr std::int64_t kMaxPicturePixels = 250'000'000;

// The end of every error text about a size beyond kMaxPicturePixels.
std::string BeyondPictureBound(std::int64_t width, std::int64_t height);

class JpegReader {
public:
    // Opens the file and reads its header. Throws pm::Error naming the file when it is
    // missing, unreadable or not a JPEG.
    explicit JpegReader(const std::filesystem::path& source);
    ~JpegReader();
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    PictureSize size() const { return size_; }
    // How the stored picture is to be shown, from its Exif block; Normal without one.
    Orientation orientation() const { return orientation_; }

    // Decodes at 1/denominator of the size (1, 2, 4 or 8); call before Start. size()
    // gives the decoded size once decoding has started.
    void SetScale(int denominator);

    // What decoding will hold for the whole picture at once: the coefficients of every
    // block for a progressive or other multi-scan file, 0 for a single-scan file (which
    // is decoded a row of blocks at a time) and for one Start will refuse.
    std::int64_t WholePictureBytes() const;

    // Has the decode keep the whole picture's coefficients (WholePictureBytes of them) in
    // memory, which must stay until the decode ends, instead of memory of its own; call
    // before Start. Nothing changes in what is decoded. Memory too small is not used.
    void KeepWholePictureIn(std::span<std::byte> memory);

    // Starts decoding; after it, ReadRow is called once for each of the height() rows.
    // A picture of more than kMaxPicturePixels is refused before anything is decoded.
    void Start();
    // The next row as width * 3 bytes R, G, B.
    void ReadRow(std::uint8_t* rgb);
    // Passes over the next count rows. Where libjpeg is known to skip exactly
    // (images/row_skipping.h) and has warned of nothing so far, it skips them without their
    // inverse DCT, upsampling or colour conversion; otherwise they are read. Their data is
    // read either way, so a damaged file is found as ReadRow finds it. The last row is
    // never skipped: the decoder would take the file's end as reached without reading it.
    void SkipRows(int count);
    // Whether libjpeg warned while it skipped rows: the rows read after such a skip may not
    // be those a decode of every row gives, and the picture is to be read again row by row.
    bool SkippedOverDamage() const { return skippedOverDamage_; }
    // Reads the rest of the file after the last row.
    void Finish();

    // For a decoder of its own after the header: what libjpeg read of it, and the file,
    // whose next bytes are those libjpeg has read ahead into its buffer, then the rest.
    const jpeg_decompress_struct& header() const { return cinfo_; }
    std::span<const std::uint8_t> ReadAhead() const {
        return {cinfo_.src->next_input_byte, cinfo_.src->bytes_in_buffer};
    }
    std::FILE* file() const { return file_.get(); }

    // Whether libjpeg has warned of anything so far (in the header, before Start).
    bool Warned() const { return errors_.warned; }

private:
    void ConvertCmykRow(std::uint8_t* rgb) const;

    std::filesystem::path source_;
    std::string context_;  // start of every error text
    UniqueFile file_;      // outlives the decoder, which reads from it until destroyed
    jpeg_decompress_struct cinfo_{};
    JpegErrorState errors_{};
    PictureSize size_;
    Orientation orientation_ = Orientation::Normal;
    bool cmyk_ = false;
    bool inverted_ = false;  // CMYK stored with 255 meaning no ink
    std::vector<std::uint8_t> cmykRow_;
    bool skipsExactly_ = false;
    bool skippedOverDamage_ = false;
    std::vector<std::uint8_t> passedRow_;  // a row read only to pass over it
    std::unique_ptr<CoefficientMemory> coefficients_;
};

// The pixel size stated in a JPEG file's header, without decoding the picture.
PictureSize ReadJpegSize(const std::filesystem::path& source);

}  // namespace pm
