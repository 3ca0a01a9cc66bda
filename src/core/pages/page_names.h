#pragma once
// The names of the files that make up a published section and album index. Numbers are
// decimal without leading zeros: pictures count from 0, pages and sections from 1.
#include <string>

namespace pm {

// Page k of a section: "index.html" for page 1, otherwise "p" + k + ".html".
std::string PageFileName(int k);

// The thumbnail of picture i of a section: i + "-t.jpg".
std::string ThumbnailFileName(int i);

// The published copy of picture i, beside the pages: "p" + i + ".jpg".
std::string SitePictureFileName(int i);

// The index picture of section n of the album: "idx" + n + ".jpg".
std::string IndexPictureFileName(int n);

// The copy of a theme's area n picture (1 Top, 2 Middle, 3 Bottom): "i" + n + ".jpg".
std::string ThemeGraphicFileName(int n);

}  // namespace pm
