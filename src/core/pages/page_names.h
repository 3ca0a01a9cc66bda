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

// The Modern page set's files beside those:
// the page of picture i, "v" + i + ".html";
std::string ViewerPageFileName(int i);
// picture i at the size screens show it, "d" + i + ".jpg", and at twice that, "d" + i + "-2x.jpg";
std::string DisplayPictureFileName(int i);
std::string DoubleDisplayPictureFileName(int i);
// the thumbnail of picture i at twice its width, i + "-t2.jpg";
std::string DoubleThumbnailFileName(int i);
// the index picture of section n at twice its width, "idx" + n + "-2x.jpg".
std::string DoubleIndexPictureFileName(int n);
// The style sheet and the script of every Modern folder.
inline constexpr const char* kModernStyleSheetFileName = "modern.css";
inline constexpr const char* kModernScriptFileName = "modern.js";

}  // namespace pm
