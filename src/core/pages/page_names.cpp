/*
 * Builds names from a number and fixed text without checking the number or touching the disk, so
 * whoever writes a file and whoever links to it must pass the same one.
 */
#include "pages/page_names.h"

#include "platform/text_format.h"

namespace pm {

// Page 2 is "p2.html" and picture 2 is "p2.jpg": only the extension keeps them apart.
std::string PageFileName(int k) { return k == 1 ? std::string("index.html") : "p" + IntText(k) + ".html"; }

std::string ThumbnailFileName(int i) { return IntText(i) + "-t.jpg"; }

std::string SitePictureFileName(int i) { return "p" + IntText(i) + ".jpg"; }

std::string IndexPictureFileName(int n) { return "idx" + IntText(n) + ".jpg"; }

std::string ThemeGraphicFileName(int n) { return "i" + IntText(n) + ".jpg"; }

std::string ViewerPageFileName(int i) { return "v" + IntText(i) + ".html"; }

std::string DisplayPictureFileName(int i) { return "d" + IntText(i) + ".jpg"; }

std::string DoubleDisplayPictureFileName(int i) { return "d" + IntText(i) + "-2x.jpg"; }

std::string DoubleThumbnailFileName(int i) { return IntText(i) + "-t2.jpg"; }

std::string DoubleIndexPictureFileName(int n) { return "idx" + IntText(n) + "-2x.jpg"; }

}  // namespace pm
