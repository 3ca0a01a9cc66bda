#include "pages/theme_graphics.h"

#include "pages/page_names.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace pm {

void CopyThemeGraphics(const Theme& theme, const std::filesystem::path& folder) {
    for (int n = 1; n <= 3; ++n) {
        const std::string& graphic = theme.Area(n).graphic;
        if (graphic.empty()) continue;
        try {
            CopyFileReplacing(graphic, folder / ThemeGraphicFileName(n));
        } catch (const Error&) {
            // A missing or unreadable bar picture must not stop a build.
        }
    }
}

}  // namespace pm
