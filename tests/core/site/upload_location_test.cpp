// An upload sends the photos without their position, against a real FTP server on
// loopback: the p0.jpg the server holds carries no GPS tag and no place, the album's own
// photo stays as it was, and "Send only changed files" sends the photos again when the
// setting changes, as it hashes the bytes that were sent.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/file_io.h"
#include "site/album_upload.h"
#include "support/ftp_test_server.h"
#include "support/jpeg_fixture.h"
#include "support/tagged_photo.h"
#include "upload_fixture.h"

namespace pm {
namespace {

class UploadLocation : public test::UploadFixture {
protected:
    UploadLocation() {
        context_.sentRecordsDir = dir_ / "cache" / "sent";
        Section& section = AddSection("Trip", 2);
        test::TagPhoto(section.pictures[0],
                       {"-GPSLatitude=51.3811", "-GPSLatitudeRef=N", "-GPSLongitude=2.359", "-GPSLongitudeRef=W",
                        "-IPTC:City=Bath", "-Make=Pelcam", "-IPTC:Caption-Abstract=Abbey at dawn"});
        photo_ = section.pictures[0];
        original_ = ReadFileBytes(photo_).value();
    }
    std::filesystem::path Sent(const std::string& name) const { return AlbumRoot() / "Trip" / name; }
    // The pictures the server stored in an upload of the section.
    std::set<std::string> UploadPictures() {
        album_.sections[0].thumbnailsStale = true;
        album_.currentSection = 0;
        const std::size_t before = Log().size();
        UploadSection(context_);
        std::set<std::string> stored;
        std::istringstream lines(Log().substr(before));
        for (std::string line; std::getline(lines, line);) {
            for (const char* name : {"p0.jpg", "p1.jpg"})
                if (line.find(" STOR ") != std::string::npos &&
                    line.find("/Trip/" + std::string(name)) != std::string::npos &&
                    line.find(" completed=1") != std::string::npos)
                    stored.insert(name);
        }
        return stored;
    }

    std::string photo_;
    std::string original_;
};

TEST_F(UploadLocation, TheSentOriginalCarriesNoPositionAndTheAlbumsPhotoIsUnchanged) {
    ASSERT_NE(test::ExiftoolLocation(photo_), "");
    UploadPictures();
    EXPECT_EQ(test::ExiftoolLocation(Sent("p0.jpg")), "");
    EXPECT_EQ(test::ExiftoolTagsBesidesLocation(Sent("p0.jpg")), test::ExiftoolTagsBesidesLocation(photo_));
    EXPECT_EQ(test::DecodeJpeg(Sent("p0.jpg")).pixels, test::DecodeJpeg(photo_).pixels);
    EXPECT_EQ(ReadFileBytes(photo_), original_);
    EXPECT_EQ(ReadFileBytes(Sent("p1.jpg")), ReadFileBytes(album_.sections[0].pictures[1]))
        << "a photo that names no place goes as it is";

    context_.removeLocation = false;
    UploadPictures();
    EXPECT_EQ(ReadFileBytes(Sent("p0.jpg")), original_);
}

TEST_F(UploadLocation, SendingOnlyChangedFilesSendsThePhotoAgainWhenTheSettingChanges) {
    album_.sendChangedOnly = true;
    EXPECT_EQ(UploadPictures(), (std::set<std::string>{"p0.jpg", "p1.jpg"}));
    EXPECT_EQ(UploadPictures(), std::set<std::string>{}) << "the same bytes are not sent twice";
    context_.removeLocation = false;
    EXPECT_EQ(UploadPictures(), std::set<std::string>{"p0.jpg"}) << "only the photo whose bytes changed";
    EXPECT_EQ(ReadFileBytes(Sent("p0.jpg")), original_);
    context_.removeLocation = true;
    EXPECT_EQ(UploadPictures(), std::set<std::string>{"p0.jpg"});
    EXPECT_EQ(test::ExiftoolLocation(Sent("p0.jpg")), "");
}

}  // namespace
}  // namespace pm
