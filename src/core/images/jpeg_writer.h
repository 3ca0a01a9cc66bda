#pragma once
// Encodes 24-bit RGB rows into a baseline colour JPEG at quality 90, every other setting
// at libjpeg's defaults. The file is built in memory, so nothing reaches the disk until
// the whole picture is made.
#include <cstdint>
#include <string>

#include "images/jpeg_error.h"

namespace pm {

class JpegWriter {
public:
    static constexpr int kQuality = 90;

    // context names the picture being made; it starts every error text.
    JpegWriter(int width, int height, std::string context, int quality = kQuality);
    ~JpegWriter();
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;

    // The next of the height rows, width * 3 bytes R, G, B.
    void WriteRow(const std::uint8_t* rgb);
    // Ends the picture and hands over the bytes of the JPEG file.
    std::string Finish();

private:
    static std::string& BytesOf(j_compress_ptr cinfo);
    static void InitDestination(j_compress_ptr cinfo);
    static boolean EmptyOutputBuffer(j_compress_ptr cinfo);
    static void TermDestination(j_compress_ptr cinfo);

    struct Destination {
        jpeg_destination_mgr manager;  // first member: libjpeg hands back a pointer to it
        std::string* bytes;
    };

    std::string context_;
    std::string bytes_;
    Destination destination_{};
    jpeg_compress_struct cinfo_{};
    JpegErrorState errors_{};
};

}  // namespace pm
