// The e-mail command's link.
#include "builder_logic/album_details_mail.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(AlbumDetailsMailTest, TheLinkHasThePlaceholderTheSubjectAndAnEmptyBody) {
    EXPECT_EQ(AlbumDetailsMailLink(), "mailto:someone@example.com?subject=My online web album&body=");
}

}  // namespace
}  // namespace pm
