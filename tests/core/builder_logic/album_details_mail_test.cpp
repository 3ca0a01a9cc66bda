// The e-mail command's link, and what is said when no mail program opens it.
#include "builder_logic/album_details_mail.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// Pins the exact text of the mail link, how such a link is told from other addresses, and the
// fallback message with and without an album address.
TEST(AlbumDetailsMailTest, TheLinkHasThePlaceholderTheSubjectAndAnEmptyBody) {
    EXPECT_EQ(AlbumDetailsMailLink(), "mailto:someone@example.com?subject=My online web album&body=");
}

TEST(AlbumDetailsMailTest, WithoutAMailProgramTheAlbumsAddressIsGivenToCopy) {
    EXPECT_TRUE(IsMailLink(AlbumDetailsMailLink()));
    // A web address that merely contains mailto: further in does not count as a mail link.
    EXPECT_FALSE(IsMailLink("http://example.test/mailto:x"));
    EXPECT_EQ(NoMailProgramMessage("http://example.test/family/index.html"),
              "No mail program could be started to write the message. To tell someone about the album, copy its "
              "address into a message:\n\nhttp://example.test/family/index.html");
    // Without an address, the copy advice and blank line go too.
    EXPECT_EQ(NoMailProgramMessage(""), "No mail program could be started to write the message.");
}

}  // namespace
}  // namespace pm
