// A photo's caption and date taken, read from what exiftool wrote into it: the first of
// IPTC, XMP and Exif that holds a caption wins, text in any of their encodings arrives as
// UTF-8, and a photo without metadata, or with metadata that cannot be read, has none.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "metadata/photo_details.h"
#include "support/tagged_photo.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

struct TaggedCase {
    const char* name;
    std::vector<std::string> tags;
    std::string caption;
    std::optional<DateTaken> dateTaken;
};

void PrintTo(const TaggedCase& c, std::ostream* out) { *out << c.name; }

class PhotoDetailsTest : public testing::TestWithParam<TaggedCase> {};

TEST_P(PhotoDetailsTest, ReadsWhatExiftoolWrote) {
    const TaggedCase& c = GetParam();
    test::TempFolder folder;
    const auto photo = folder / "photo.jpg";
    test::WriteTaggedPhoto(photo, c.tags);
    const PhotoDetails details = ReadPhotoDetails(photo);
    EXPECT_EQ(details.caption, c.caption);
    EXPECT_EQ(details.dateTaken, c.dateTaken);
}

const TaggedCase kTaggedCases[] = {
    {"NoMetadata", {}, "", std::nullopt},
    {"IptcOnly", {"-IPTC:Caption-Abstract=Harbour at dawn"}, "Harbour at dawn", std::nullopt},
    {"XmpOnly", {"-XMP-dc:Description=Harbour at noon"}, "Harbour at noon", std::nullopt},
    {"ExifOnly", {"-EXIF:ImageDescription=Harbour at dusk"}, "Harbour at dusk", std::nullopt},
    {"AllThreeDisagree",
     {"-EXIF:ImageDescription=from Exif", "-XMP-dc:Description=from XMP", "-IPTC:Caption-Abstract=from IPTC"},
     "from IPTC",
     std::nullopt},
    {"XmpBeforeExif", {"-EXIF:ImageDescription=from Exif", "-XMP-dc:Description=from XMP"}, "from XMP", std::nullopt},
    {"Utf8Iptc",
     {"-IPTC:CodedCharacterSet=UTF8",
      "-IPTC:Caption-Abstract=Caf\xC3\xA9 am Z\xC3\xBCrichsee \xE2\x80\x93 \xE6\x97\xA5"},
     "Caf\xC3\xA9 am Z\xC3\xBCrichsee \xE2\x80\x93 \xE6\x97\xA5",
     std::nullopt},
    // exiftool's own default for IPTC: Latin-1 and no character set named.
    {"Latin1Iptc",
     {"-IPTC:Caption-Abstract=Caf\xC3\xA9 \xC3\xA0 Gen\xC3\xA8ve"},
     "Caf\xC3\xA9 \xC3\xA0 Gen\xC3\xA8ve",
     std::nullopt},
    {"Utf8Xmp", {"-XMP-dc:Description=\xC3\x85lesund \xE2\x98\x80"}, "\xC3\x85lesund \xE2\x98\x80", std::nullopt},
    {"Utf8Exif",
     {"-EXIF:ImageDescription=Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
      "e"},
     "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
     "e",
     std::nullopt},
    // Blanks are no caption: the next source speaks.
    {"EmptyIptcThenExif",
     {"-IPTC:Caption-Abstract=   ", "-EXIF:ImageDescription=the real one"},
     "the real one",
     std::nullopt},
    {"EmptyEverywhere", {"-EXIF:ImageDescription=  ", "-XMP-dc:Description= "}, "", std::nullopt},
    {"TrimmedAndOneLine", {"-XMP-dc:Description=  first line\nsecond line  "}, "first line second line", std::nullopt},
    // As long as an album file keeps a value, and no longer.
    {"LongCaption",
     {"-XMP-dc:Description=" + std::string(3000, 'w')},
     std::string(kMaxPhotoCaption, 'w'),
     std::nullopt},
    {"DateTaken", {"-EXIF:DateTimeOriginal=2024:05:06 10:20:30"}, "", DateTaken{2024, 5, 6, 10, 20, 30}},
    {"DateWithoutSeconds", {"-EXIF:DateTimeOriginal#=2024:05:06 10:20"}, "", DateTaken{2024, 5, 6, 10, 20, 0}},
    {"ClockNeverSet", {"-EXIF:DateTimeOriginal#=0000:00:00 00:00:00"}, "", std::nullopt},
    // The date of the file's last change is no date taken.
    {"OnlyModifyDate", {"-EXIF:ModifyDate=2020:01:02 03:04:05"}, "", std::nullopt},
    {"CaptionAndDate",
     {"-IPTC:Caption-Abstract=Pier", "-EXIF:DateTimeOriginal=1999:12:31 23:59:59"},
     "Pier",
     DateTaken{1999, 12, 31, 23, 59, 59}},
};

INSTANTIATE_TEST_SUITE_P(Tags, PhotoDetailsTest, testing::ValuesIn(kTaggedCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PhotoDetails, NoFileAndNoJpegHaveNone) {
    test::TempFolder folder;
    EXPECT_EQ(ReadPhotoDetails(folder / "missing.jpg"), PhotoDetails{});
    test::WriteText(folder / "text.jpg", "not a picture at all");
    EXPECT_EQ(ReadPhotoDetails(folder / "text.jpg"), PhotoDetails{});
    EXPECT_EQ(ReadPhotoDetails(folder.path()), PhotoDetails{});
}

}  // namespace
}  // namespace pm
