/*
 * Checks that paths turned into file addresses come back unchanged, and which characters are
 * escaped on the way.
 */
#include "platform/file_address.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(FileUrls, RoundTripThroughTheBrowserForm) {
    // The path /a%25b already looks escaped: its percent sign must become %25 again, giving
    // /a%2525b, and be decoded just once on the way back.
    const char* paths[] = {"/home/ann/My Pictures/a.jpg", "/home/ann/100% #1?.jpg", "/home/ann/caf\xC3\xA9/x  y.pma",
                           "/a%25b", "/home/ann/The \"best\"/a.jpg"};
    for (const char* p : paths) {
        std::string url = PathToFileURL(p);
        EXPECT_TRUE(url.starts_with("file:///")) << url;
        EXPECT_EQ(FileURLToPath(url).string(), p) << url;
    }
    EXPECT_EQ(PathToFileURL("/home/ann/100% #1?.jpg"), "file:///home/ann/100%25 %231%3F.jpg");
    // The address is written into a double-quoted attribute.
    EXPECT_EQ(PathToFileURL("/home/ann/The \"best\"/a.jpg"), "file:///home/ann/The %22best%22/a.jpg");
    // A browser hands spaces and UTF-8 back percent-encoded.
    EXPECT_EQ(FileURLToPath("file:///home/ann/caf%C3%A9/x%20%20y.pma").string(), "/home/ann/caf\xC3\xA9/x  y.pma");
    // The bare root gives an empty path, as an empty address does, and not the folder /.
    EXPECT_EQ(FileURLToPath("file:///"), "");
    EXPECT_EQ(FileURLToPath(""), "");
}

}  // namespace
}  // namespace pm
