// A photo's position taken out of the copies that leave the album, checked with exiftool,
// another program than the one that removes it: every GPS tag and every place name goes,
// every other tag stays as it was, the picture data is the same bytes, a photo that names
// no place is copied as it is, and a photo whose metadata cannot be read is refused
// rather than published with a position in it.
#include "metadata/location_free_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "metadata/location_removal.h"
#include "metadata/metadata_segments.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "support/jpeg_fixture.h"
#include "support/tagged_photo.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

const std::vector<std::string> kExifGps = {"-GPSLatitude=51.3811",     "-GPSLatitudeRef=N",     "-GPSLongitude=2.359",
                                           "-GPSLongitudeRef=W",       "-GPSAltitude=21",       "-GPSAltitudeRef=0",
                                           "-GPSDateStamp=2026:08:14", "-GPSTimeStamp=10:15:00"};
const std::vector<std::string> kXmpGps = {"-XMP-exif:GPSLatitude=51.3811 N", "-XMP-exif:GPSLongitude=2.359 W",
                                          "-XMP-exif:GPSAltitude=21"};
const std::vector<std::string> kIptcPlaces = {"-IPTC:City=Bath", "-IPTC:Province-State=Somerset",
                                              "-IPTC:Country-PrimaryLocationName=England",
                                              "-IPTC:Country-PrimaryLocationCode=GBR", "-IPTC:Sub-location=Abbey"};
const std::vector<std::string> kXmpPlaces = {"-XMP-photoshop:City=Bath", "-XMP-photoshop:State=Somerset",
                                             "-XMP-photoshop:Country=England", "-XMP-iptcCore:Location=Abbey",
                                             "-XMP-iptcExt:LocationShownCity=Bath"};
// What must stay: how the photo is turned, the camera, the date, the captions.
const std::vector<std::string> kOtherTags = {"-Orientation#=6",
                                             "-Make=Pelcam",
                                             "-Model=Pelcam X1",
                                             "-DateTimeOriginal=2026:08:14 10:15:00",
                                             "-ImageDescription=Abbey at dawn",
                                             "-IPTC:Caption-Abstract=Abbey at dawn",
                                             "-XMP-dc:Description=Abbey at dawn",
                                             "-XMP-dc:Creator=Ann"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The GPS block's version entry as exiftool writes it (tag 0, type BYTE, count 4, value
// 2.3.0.0), little- and big-endian: where it is, the block's bytes are.
const std::string kGpsVersionEntry("\x00\x00\x01\x00\x04\x00\x00\x00\x02\x03\x00\x00", 12);
const std::string kBigEndianGpsVersionEntry("\x00\x00\x00\x01\x00\x00\x00\x04\x02\x03\x00\x00", 12);

bool HoldsGpsBlock(const std::string& bytes) {
    return bytes.find(kGpsVersionEntry) != std::string::npos ||
           bytes.find(kBigEndianGpsVersionEntry) != std::string::npos;
}

struct LocationCase {
    const char* name;
    std::vector<std::string> tags;
    bool namesAPlace;
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

std::optional<MetadataHead> HeadOf(std::string bytes) {
    std::FILE* file = ::fmemopen(bytes.data(), bytes.size(), "rb");
    if (!file) return std::nullopt;
    std::optional<MetadataHead> head = ReadMetadataHead(file);
    std::fclose(file);
    return head;
}

// The entropy-coded picture and what follows it: from the first scan to the file's end.
std::string PictureData(const std::string& bytes) {
    const std::optional<MetadataHead> head = HeadOf(bytes);
    EXPECT_TRUE(head.has_value());
    return head ? bytes.substr(static_cast<std::size_t>(head->pictureStart)) : std::string();
}

class LocationRemovalTest : public testing::TestWithParam<LocationCase> {};

TEST_P(LocationRemovalTest, CopiesCarryNoPositionAndKeepEverythingElse) {
    const LocationCase& c = GetParam();
    test::TempFolder folder;
    const auto photo = folder / "photo.jpg";
    test::WriteTaggedPhoto(photo, c.tags);
    const std::string original = ReadFileBytes(photo).value();
    ASSERT_EQ(test::ExiftoolLocation(photo).empty(), !c.namesAPlace) << test::ExiftoolLocation(photo);

    const auto copy = folder / "p0.jpg";
    CopyWithoutLocation(photo, copy);
    const std::string copied = ReadFileBytes(copy).value();
    EXPECT_EQ(ReadFileBytes(photo), original) << "the album's photo is never written";
    EXPECT_EQ(test::ExiftoolLocation(copy), "");
    if (!c.namesAPlace) {
        EXPECT_EQ(copied, original) << "nothing to remove: a copy byte for byte";
        EXPECT_FALSE(LocationFreeBytes(photo).has_value());
        return;
    }
    EXPECT_NE(copied, original);
    EXPECT_FALSE(HoldsGpsBlock(copied));
    EXPECT_EQ(PictureData(copied), PictureData(original)) << "the picture data is untouched";
    EXPECT_EQ(test::DecodeJpeg(copy).pixels, test::DecodeJpeg(photo).pixels);
    EXPECT_EQ(test::ExiftoolTagsBesidesLocation(copy), test::ExiftoolTagsBesidesLocation(photo));
    EXPECT_EQ(LocationFreeBytes(photo), copied);
}

const LocationCase kLocationCases[] = {
    {"NoMetadata", {}, false},
    {"CameraTagsOnly", kOtherTags, false},
    {"ExifGps", kExifGps, true},
    {"ExifGpsBigEndian", Joined({{"-ExifByteOrder=Big-endian"}, kExifGps, {"-Make=Pelcam"}}), true},
    {"ExifGpsLittleEndian", Joined({{"-ExifByteOrder=Little-endian"}, kExifGps, {"-Make=Pelcam"}}), true},
    // The GPS block written after the Exif and interoperability blocks and the thumbnail's.
    {"ExifGpsAfterOtherBlocks",
     Joined({kExifGps, {"-DateTimeOriginal=2026:08:14 10:15:00", "-InteropIndex=R98", "-IFD1:XResolution=72"}}), true},
    {"XmpGps", kXmpGps, true},
    {"IptcPlaces", kIptcPlaces, true},
    {"XmpPlaces", kXmpPlaces, true},
    {"EverythingTogether", Joined({kOtherTags, kExifGps, kXmpGps, kIptcPlaces, kXmpPlaces}), true},
};

INSTANTIATE_TEST_SUITE_P(Photos, LocationRemovalTest, testing::ValuesIn(kLocationCases),
                         [](const testing::TestParamInfo<LocationCase>& param) { return param.param.name; });

// The GPS block with an entry count far beyond what it holds: exiftool reads no GPS tag
// from it any more, yet its coordinates are still in the file.
std::string WithDamagedGpsBlock(const std::string& bytes) {
    std::string damaged = bytes;
    const std::size_t at = damaged.find(kGpsVersionEntry);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos && at >= 2) {
        damaged[at - 2] = '\xFF';
        damaged[at - 1] = '\x7F';
    }
    return damaged;
}

std::string WithSegmentsInFront(const std::string& jpeg, const std::string& segments) {
    return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

// Segments of another program's own APP1 data, more of them than the bound allows.
std::string SegmentsOverTheBound() {
    std::string segments;
    while (segments.size() < kMaxMetadataBytes)
        segments += SegmentBytes(kApp1Marker, "http://example.test/own" + std::string(60000, 'x'));
    return segments;
}

// An extended XMP packet (one too large for a segment) in one chunk: signature, the GUID,
// the packet's full length and this chunk's offset.
std::string ExtendedXmpSegment(const std::string& packet) {
    const auto length = static_cast<std::uint32_t>(packet.size());
    std::string payload = std::string("http://ns.adobe.com/xmp/extension/\0", 35) + std::string(32, 'A');
    for (const int shift : {24, 16, 8, 0}) payload.push_back(static_cast<char>((length >> shift) & 0xFF));
    payload += std::string(4, '\0');
    return SegmentBytes(kApp1Marker, payload + packet);
}

std::string XmpPacket(const std::string& properties) {
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:exif=\"http://ns.adobe.com/exif/1.0/\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" " +
           properties + "/></rdf:RDF></x:xmpmeta>";
}

TEST(LocationRemoval, DamagedMetadataIsWrittenAnewWithoutThePositionOrRefusedNamingThePhoto) {
    test::TempFolder folder;
    const auto gps = folder / "gps.jpg";
    test::WriteTaggedPhoto(gps, Joined({{"-ExifByteOrder=Little-endian"}, kExifGps, {"-Make=Pelcam"}}));
    const std::string tagged = ReadFileBytes(gps).value();
    ASSERT_NE(tagged.find(kGpsVersionEntry), std::string::npos);
    const std::string plain = test::EncodeJpeg(test::PatternPicture(16, 16));
    // An Exif block whose first directory lies far beyond its end: nothing in it can be read.
    const std::string unreadableExif = SegmentBytes(kApp1Marker, std::string("Exif\0\0II*\0\x00\xFF\xFF\x7F", 14));
    const struct {
        const char* name;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"DamagedGpsBlock", WithDamagedGpsBlock(tagged), false},
        {"UnreadableExifBlock", WithSegmentsInFront(plain, unreadableExif), true},
        {"MetadataOverTheBoundWithGps", WithSegmentsInFront(tagged, SegmentsOverTheBound()), true},
        {"MetadataOverTheBoundWithoutAPlace", WithSegmentsInFront(plain, SegmentsOverTheBound()), true},
        {"HeadCutShort", tagged.substr(0, 40), true},
        // A position in the part of the XMP that is not written anew.
        {"PositionInExtendedXmp",
         WithSegmentsInFront(plain, ExtendedXmpSegment(XmpPacket("exif:GPSLatitude=\"51,22.87N\""))), true},
    };
    {
        // Extended XMP that names no place goes as it is.
        const std::string bytes =
            WithSegmentsInFront(plain, ExtendedXmpSegment(XmpPacket("exif:ExposureProgram=\"2\"")));
        const auto photo = folder / "extended.jpg";
        WriteFileAtomic(photo, bytes);
        EXPECT_FALSE(LocationFreeBytes(photo).has_value());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto photo = folder / (std::string(c.name) + ".jpg");
        WriteFileAtomic(photo, c.bytes);
        const auto copy = folder / (std::string(c.name) + "-copy.jpg");
        if (c.refused) {
            try {
                CopyWithoutLocation(photo, copy);
                ADD_FAILURE() << "copied";
            } catch (const Error& error) {
                const std::string text = error.what();
                EXPECT_NE(text.find("Cannot remove the location from \"" + photo.string() + "\""), std::string::npos)
                    << text;
            }
            EXPECT_FALSE(FileExists(copy));
        } else {
            CopyWithoutLocation(photo, copy);
            const std::string copied = ReadFileBytes(copy).value();
            EXPECT_FALSE(HoldsGpsBlock(copied)) << "the damaged block is not published";
            EXPECT_EQ(test::ExiftoolLocation(copy), "");
            EXPECT_EQ(PictureData(copied), PictureData(c.bytes));
        }
        EXPECT_EQ(ReadFileBytes(photo), c.bytes);
    }
}

}  // namespace
}  // namespace pm
