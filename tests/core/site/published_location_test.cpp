// A local build copies the album's photos without their position: exiftool finds no GPS
// tag and no place in a built picture, every other tag and the pixels are the photo's, a
// photo that names no place is copied byte for byte, the album's own photos stay as they
// were, and a photo whose metadata cannot be read stops the build with its name.
#include <gtest/gtest.h>

#include <map>

#include "metadata/metadata_segments.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "publish_fixture.h"
#include "site/local_build.h"
#include "support/jpeg_fixture.h"
#include "support/tagged_photo.h"

namespace pm {
namespace {

const std::vector<std::string> kPlaceAndCamera = {"-GPSLatitude=51.3811",
                                                  "-GPSLatitudeRef=N",
                                                  "-GPSLongitude=2.359",
                                                  "-GPSLongitudeRef=W",
                                                  "-XMP-exif:GPSLatitude=51.3811 N",
                                                  "-IPTC:City=Bath",
                                                  "-XMP-photoshop:City=Bath",
                                                  "-Orientation#=6",
                                                  "-Make=Pelcam",
                                                  "-DateTimeOriginal=2026:08:14 10:15:00",
                                                  "-IPTC:Caption-Abstract=Abbey at dawn"};

class PublishedLocation : public test::PublishTest {
protected:
    PublishedLocation() {
        // A photo that names its place, one without metadata, one with camera tags only.
        Section& section = AddSection("Trip", 3);
        test::TagPhoto(section.pictures[0], kPlaceAndCamera);
        test::TagPhoto(section.pictures[2], {"-Make=Pelcam", "-IPTC:Caption-Abstract=Hills"});
        for (const std::string& picture : section.pictures) originals_[picture] = ReadFileBytes(picture).value();
    }
    std::filesystem::path Location() const { return dir_ / "site"; }
    std::filesystem::path Built(int i) const { return Location() / "Trip" / ("p" + std::to_string(i) + ".jpg"); }
    const std::string& Original(int i) const { return originals_.at(album_.sections[0].pictures[i]); }
    void ExpectAlbumPhotosUnchanged() const {
        for (const auto& [picture, bytes] : originals_) EXPECT_EQ(ReadFileBytes(picture), bytes) << picture;
    }

    std::map<std::string, std::string> originals_;
};

TEST_F(PublishedLocation, ABuildCopiesThePhotosWithoutTheirPositionUnlessAsked) {
    for (const bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "removed" : "kept");
        context_.removeLocation = remove;
        std::filesystem::remove_all(Location());
        BuildLocalAutomatic(context_, Location());
        ExpectAlbumPhotosUnchanged();
        EXPECT_EQ(ReadFileBytes(Built(1)), Original(1)) << "no metadata: a copy byte for byte";
        EXPECT_EQ(ReadFileBytes(Built(2)), Original(2)) << "no place named: a copy byte for byte";
        if (!remove) {
            EXPECT_EQ(ReadFileBytes(Built(0)), Original(0));
            continue;
        }
        const auto photo = album_.sections[0].pictures[0];
        ASSERT_NE(test::ExiftoolLocation(photo), "");
        EXPECT_EQ(test::ExiftoolLocation(Built(0)), "");
        EXPECT_EQ(test::ExiftoolTagsBesidesLocation(Built(0)), test::ExiftoolTagsBesidesLocation(photo));
        EXPECT_EQ(test::DecodeJpeg(Built(0)).pixels, test::DecodeJpeg(photo).pixels);
    }
}

TEST_F(PublishedLocation, APhotoWhoseMetadataCannotBeReadStopsTheBuildNamingIt) {
    // More metadata than the reader takes in: what it holds cannot be known.
    const std::string& photo = album_.sections[0].pictures[1];
    std::string bytes = Original(1).substr(0, 2);
    while (bytes.size() < kMaxMetadataBytes)
        bytes += SegmentBytes(kApp1Marker, "http://example.test/own" + std::string(60000, 'x'));
    bytes += Original(1).substr(2);
    WriteFileAtomic(photo, bytes);
    try {
        BuildLocalAutomatic(context_, Location());
        ADD_FAILURE() << "built";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("Cannot remove the location from \"" + photo + "\""),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(FileExists(Built(1)));
    EXPECT_TRUE(desktop_.opened.empty());

    context_.removeLocation = false;  // published as it is when the user asks for it
    BuildLocalAutomatic(context_, Location());
    EXPECT_EQ(ReadFileBytes(Built(1)), bytes);
}

}  // namespace
}  // namespace pm
