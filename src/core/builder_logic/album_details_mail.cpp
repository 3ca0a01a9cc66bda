/*
 * Builds the fixed mailto link for telling someone about the album, recognises such links by their
 * prefix, and words the message shown when no mail program starts.
 */
#include "builder_logic/album_details_mail.h"

namespace pm {

std::string AlbumDetailsMailLink() {
    return std::string("mailto:") + kMailPlaceholderRecipient + "?subject=My online web album" + "&" + "body=";
}

bool IsMailLink(const std::string& target) { return target.rfind("mailto:", 0) == 0; }

std::string NoMailProgramMessage(const std::string& albumAddress) {
    std::string said = "No mail program could be started to write the message.";
    if (albumAddress.empty()) return said;
    return said + " To tell someone about the album, copy its address into a message:\n\n" + albumAddress;
}

}  // namespace pm
