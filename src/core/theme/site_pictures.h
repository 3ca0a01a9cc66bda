#pragma once
// Which of a theme's area pictures a site may carry. A theme folder can come from someone
// else, and whatever its "Graphic" names is copied into the site and uploaded with it.
#include <filesystem>
#include <string>
#include <vector>

#include "theme/theme_data.h"

namespace pm {

// The theme with every area picture that may not go into a site left out: a picture is
// kept only when it is a regular file inside the application folder appDir (which holds
// the themes' own folders and the textures) and starts as a JPEG file does. For each
// picture left out, a sentence naming it and the theme is added to leftOut.
Theme WithSiteAreaPictures(const Theme& theme, const std::filesystem::path& appDir, std::vector<std::string>& leftOut);

}  // namespace pm
