#include "theme/site_pictures.h"

#include <fstream>
#include <system_error>

namespace pm {

namespace fs = std::filesystem;

namespace {

bool IsInside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto part = folder.begin(); part != folder.end(); ++part, ++f) {
        if (part->empty()) continue;  // the empty step after a trailing separator
        if (f == file.end() || *f != *part) return false;
    }
    return f != file.end();
}

bool StartsAsJpeg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char start[3] = {};
    in.read(reinterpret_cast<char*>(start), sizeof start);
    return in.gcount() == 3 && start[0] == 0xFF && start[1] == 0xD8 && start[2] == 0xFF;
}

// Why the picture may not go into a site; empty when it may.
std::string Refusal(const std::string& graphic, const fs::path& appDir) {
    std::error_code error;
    // Links are followed: what counts is the file that would be copied.
    const fs::path real = fs::canonical(graphic, error);
    if (error) return "it cannot be found";
    const fs::path root = fs::canonical(appDir, error);
    if (error || !IsInside(real, root)) return "it is not inside the application folder";
    if (!fs::is_regular_file(real, error)) return "it is not a file";
    if (!StartsAsJpeg(real)) return "it is not a JPEG file";
    return {};
}

}  // namespace

Theme WithSiteAreaPictures(const Theme& theme, const fs::path& appDir, std::vector<std::string>& leftOut) {
    Theme site = theme;
    for (int n = 1; n <= 3; ++n) {
        ThemeItem& area = site.Area(n);
        if (area.graphic.empty()) continue;
        const std::string why = Refusal(area.graphic, appDir);
        if (why.empty()) continue;
        leftOut.push_back("The picture \"" + area.graphic + "\" of the theme \"" + theme.name +
                          "\" is left out of the pages: " + why + ".");
        area.graphic.clear();
    }
    return site;
}

}  // namespace pm
