/*
 * Builds the link from constants alone, so nothing of the album enters it.
 */
#include "builder_logic/album_details_mail.h"

namespace pm {

std::string AlbumDetailsMailLink() {
    return std::string("mailto:") + kMailPlaceholderRecipient + "?subject=My online web album" + "&" + "body=";
}

}  // namespace pm
