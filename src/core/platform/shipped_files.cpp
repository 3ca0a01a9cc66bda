/*
 * Keeps the page lists of the two help windows and the tips, and gathers them with fixed file
 * names into one list of shipped files. The three page lists are built on first use and handed out
 * by reference, so callers share one copy. ShippedFiles puts the folder in front of each page name
 * and drops repeats, so a page added to a list turns up there without a second edit.
 */
#include "platform/shipped_files.h"

#include <algorithm>
#include <string>

#include "platform/app_paths.h"

namespace pm {

const std::vector<HelpPageEntry>& HelpWindowPages() {
    static const std::vector<HelpPageEntry> kPages = {
        {"Overview", "overview.htm"},
        {"Program Layout", "main.htm"},
        {"Picture List Tab", "piclisttab.htm"},
        {"Theme Tab", "themetab.htm"},
        {"Welcome Tab", "welcometab.htm"},
        {"Menus", "menus.htm"},
        {"Section Settings", "settings1.htm"},
        {"Album Settings", "settings2.htm"},
        {"Application Preferences", "preferences.htm"},
        {"Checklist", "checklist.htm"},
        {"What's New", "whatsnew.htm"},
        {"Theme Editor Index", "editindex.htm"},
        {"About", "about.htm"},
        {"Cool Stuff", "cool.htm"},
    };
    return kPages;
}

const std::vector<HelpPageEntry>& EditorHelpPages() {
    static const std::vector<HelpPageEntry> kPages = {
        {"Overview", "pelmedit/overview.htm"},
        {"Main", "editindex.htm"},
        {"Layout", "pelmedit/layout.htm"},
        {"Pelmora Home", "index.htm"},
    };
    return kPages;
}

const std::vector<std::string_view>& TipPages() {
    static const std::vector<std::string_view> kTips = {
        kTipNeedFtp, kTipNew, kTipAdd, kTipChecklist, kTipAddedImages, kTipThumbnailsOnly,
    };
    return kTips;
}

// The number is written in plain decimal: 2 gives "data/itp2.jpg".
std::string IndexPreviewPicture(int n) { return "data/itp" + std::to_string(n) + ".jpg"; }

// An argument that begins with "/" would replace AppDir() under the rules of the path operator, so
// it has to be relative.
std::filesystem::path ShippedPath(std::string_view relative) { return AppDir() / std::filesystem::path(relative); }

std::vector<std::string_view> ShippedFiles() {
    // The names built from parts ("help/" + page) need storage that outlives the call.
    static const std::vector<std::string> kBuilt = [] {
        std::vector<std::string> names;
        const std::string help(kHelpFolder), tips(kTipsFolder);
        names.push_back(help + "/index.htm");
        for (const auto& page : HelpWindowPages()) names.push_back(help + "/" + std::string(page.file));
        for (const auto& page : EditorHelpPages()) names.push_back(help + "/" + std::string(page.file));
        for (auto tip : TipPages()) names.push_back(tips + "/" + std::string(tip));
        for (int n = 1; n <= 3; ++n) names.push_back(IndexPreviewPicture(n));
        return names;
    }();
    std::vector<std::string_view> files = {
        kNoImagePicture,           kNoIndexImagePicture,       kImageNotFoundPicture,    kBigNoImagePicture,
        kFtpTestPicture,           "data/intro/about.gif",     "data/intro/SPACE.GIF",   "data/intro/loadalbum.gif",
        "data/intro/newalbum.gif", "data/intro/newwizard.gif", "data/intro/samples.gif", "data/intro/samples.htm",
    };
    for (const auto& name : kBuilt) {
        // Two pages come up twice, "help/editindex.htm" from both help lists and "help/index.htm"
        // from the first push and the editor's list, so the 28 built names add 26 entries.
        if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
    }
    return files;
}

}  // namespace pm
