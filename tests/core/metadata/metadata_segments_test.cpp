// Only the metadata segments of a JPEG's head are read, and only up to the bound: a file
// whose metadata passes it gives none, other segments however large are passed over, and
// a damaged head gives nothing rather than a part.
#include <gtest/gtest.h>

#include <cstdio>

#include "metadata/metadata_segments.h"
#include "metadata/photo_details.h"
#include "support/jpeg_fixture.h"
#include "support/tagged_photo.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// The length field counts its own two bytes but not the FF and the marker, and is stored high byte
// first. A payload of 300 gives 302, written as 01 2E. The largest payload that fits is 65533,
// because 65535 is the most two bytes can hold.
std::string Segment(int marker, std::size_t payloadSize, char fill = 'x') {
    const std::size_t length = payloadSize + 2;
    std::string out{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                    static_cast<char>(length & 0xFF)};
    return out + std::string(payloadSize, fill);
}

// Takes only FF and the marker from the filled overload, then writes the length for the real
// payload. The payload is a std::string, so it may hold zero bytes.
std::string Segment(int marker, const std::string& payload) {
    return Segment(marker, 0).substr(0, 2) +
           std::string{static_cast<char>((payload.size() + 2) >> 8), static_cast<char>((payload.size() + 2) & 0xFF)} +
           payload;
}

// jpeg with segments put right after its start marker.
std::string WithSegments(const std::string& jpeg, const std::string& segments) {
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

// The stream reads from the local copy's own memory, so it is closed before the copy goes out of
// scope. No value means the head was refused.
std::optional<std::string> SegmentsOf(const std::string& bytes) {
    std::string copy = bytes;
    std::FILE* file = ::fmemopen(copy.data(), copy.size(), "rb");
    EXPECT_NE(file, nullptr);
    std::optional<std::string> segments = ReadMetadataSegments(file);
    std::fclose(file);
    return segments;
}

const std::string& PlainJpeg() {
    static const std::string jpeg = test::EncodeJpeg(test::PatternPicture(16, 16));
    return jpeg;
}

// What comes back is itself framed by a start and an end marker. A picture without metadata
// therefore gives those four bytes, not an empty optional.
TEST(MetadataSegments, KeepsOnlyApp1AndApp13InFileOrder) {
    const std::string app1 = Segment(0xE1, 10, 'a');
    const std::string app13 = Segment(0xED, 5, 'b');
    const std::string bytes = WithSegments(PlainJpeg(), app1 + Segment(0xE2, 300, 'c') + app13 + Segment(0xFE, 8));
    EXPECT_EQ(SegmentsOf(bytes), "\xFF\xD8" + app1 + app13 + "\xFF\xD9");
    EXPECT_EQ(SegmentsOf(PlainJpeg()), std::string("\xFF\xD8\xFF\xD9"));
}

TEST(MetadataSegments, BoundsWhatIsKeptNotWhatIsPassedOver) {
    // Four full-size segments of another kind (colour profiles, say) pass well over the
    // bound and are never read.
    std::string profiles;
    // Each segment takes 65537 bytes in the file: two of marker, two of length and 65533 of
    // payload.
    for (int i = 0; i < 8; ++i) profiles += Segment(0xE2, 65533);
    EXPECT_TRUE(SegmentsOf(WithSegments(PlainJpeg(), profiles + Segment(0xE1, 100))).has_value());

    // Adds full segments while one more still fits, counting four bytes for the start and end
    // markers of the result.
    std::string metadata;
    while (metadata.size() + 65537 + 4 <= kMaxMetadataBytes) metadata += Segment(0xE1, 65533);
    EXPECT_TRUE(SegmentsOf(WithSegments(PlainJpeg(), metadata)).has_value()) << metadata.size();
    // The loop stopped because another full segment would not fit, so this one passes the bound.
    // It is an APP13 after APP1s: both kinds share one bound.
    EXPECT_FALSE(SegmentsOf(WithSegments(PlainJpeg(), metadata + Segment(0xED, 65533))).has_value());
}

TEST(MetadataSegments, RefusesWhatIsNoWholeHead) {
    // The segment is 44 bytes long and starts at offset 2. Cutting at 20 leaves 14 of its 40
    // payload bytes; cutting at 46 keeps it whole but leaves no marker after it, which is refused
    // as well.
    const std::string tagged = WithSegments(PlainJpeg(), Segment(0xE1, 40));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no start marker", "GIF89a" + std::string(40, '\0')},
        {"cut in a segment", tagged.substr(0, 20)},
        {"cut after a segment", tagged.substr(0, 2 + 44)},
        {"length below two", WithSegments(PlainJpeg(), std::string("\xFF\xE1\x00\x01", 4))},
        {"garbage between segments", WithSegments(PlainJpeg(), "junk")},
    };
    for (const auto& c : cases) EXPECT_FALSE(SegmentsOf(c.bytes).has_value()) << c.name;
}

TEST(MetadataSegments, AFileOverTheBoundHasNoDetails) {
    test::TempFolder folder;
    const auto photo = folder / "photo.jpg";
    test::WriteTaggedPhoto(photo, {"-IPTC:Caption-Abstract=Harbour"});
    // Shows the caption is readable before the padding goes in, so the empty result below can only
    // come from the bound.
    ASSERT_EQ(ReadPhotoDetails(photo).caption, "Harbour");
    std::string bytes = test::ReadText(photo);
    std::string padding;
    // Five full segments come to 327685 bytes, all of a kind that is kept and so counted.
    for (int i = 0; i < 5; ++i) padding += Segment(0xE1, 65533);
    test::WriteText(photo, bytes.substr(0, 2) + padding + bytes.substr(2));
    EXPECT_EQ(ReadPhotoDetails(photo), PhotoDetails{});
}

// Metadata that Exiv2 cannot parse gives no details, and never an exception.
TEST(MetadataSegments, DamagedMetadataHasNoDetails) {
    // The length is given because the text holds zero bytes; without it the string would end after
    // "Exif".
    const std::string exifHeader("Exif\0\0", 6);
    // The segment lengths are right and the damage is inside the payloads. The second case puts
    // its directory at offset 0x0FFFFFFF in a block of 12 bytes; the third announces 65535 entries
    // with 64 bytes behind them.
    const struct {
        const char* name;
        std::string segments;
    } cases[] = {
        {"Exif with no TIFF header", Segment(0xE1, exifHeader)},
        {"Exif directory beyond the block",
         Segment(0xE1, exifHeader + std::string("II*\0\xFF\xFF\xFF\x0F\x05\x00\x01\x02", 12))},
        {"Exif directory of many entries",
         Segment(0xE1, exifHeader + std::string("MM\0*\0\0\0\x08\xFF\xFF", 10) + std::string(64, '\x01'))},
        {"XMP that is no XML", Segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0", 29) + "<x:xm")},
        {"Photoshop block cut short", Segment(0xED, std::string("Photoshop 3.0\0", 14) + "8BIM\x04\x04")},
    };
    test::TempFolder folder;
    for (const auto& c : cases) {
        const auto photo = folder / "damaged.jpg";
        test::WriteText(photo, WithSegments(PlainJpeg(), c.segments));
        EXPECT_NO_THROW(EXPECT_EQ(ReadPhotoDetails(photo).caption, "") << c.name);
    }
}

}  // namespace
}  // namespace pm
