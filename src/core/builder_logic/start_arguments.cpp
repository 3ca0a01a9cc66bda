/*
 * Turns the arguments into a path to open or a message for the user, not both; the file is read
 * only after the count and its existence have been checked.
 */
#include "builder_logic/start_arguments.h"

#include <fstream>
#include <sstream>

#include "builder_logic/welcome_page.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/text_codec.h"

namespace pm {

namespace {

// An album file holds an "[Album]" block; a file of any other kind does not.
bool LooksLikeAlbum(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives an empty text here, so it has no block and is reported as
    // not being an album.
    return IniFile::Parse(DecodeFileText(text.str())).HasBlock("Album");
}

}  // namespace

StartRequest ReadStartArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    if (arguments.size() > 1)
        return {"", "Pelmora opens one album at a time. Open the others from the File menu once it has started."};
    const std::string& path = arguments.front();
    if (!FileExists(path)) return {"", CannotFindAlbumMessage(path)};
    if (!LooksLikeAlbum(path)) return {"", "\"" + path + "\" is not a Pelmora album."};
    return {path, ""};
}

}  // namespace pm
