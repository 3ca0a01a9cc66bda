#pragma once
// The welcome page the album builder shows while no album is open, and the links on it.
#include <filesystem>
#include <string>
#include <vector>

#include "builder_logic/recent_albums.h"

namespace pm {

// AppDir()/data/intro/index.htm
std::filesystem::path WelcomePagePath();

// The page's lines: the four large links and a row for each recent album whose file exists.
std::vector<std::string> WelcomePageLines(const std::vector<RecentAlbum>& entries);

// Writes the page (pure ASCII, CR LF); throws pm::Error when it cannot be written.
void WriteWelcomePage(const std::filesystem::path& page, const std::vector<RecentAlbum>& entries);

// "3 sections, 40 images. Last opened on 01/09/2005."
std::string RecentAlbumDetails(const RecentAlbum& entry);

// What a link of the welcome page asks for.
struct WelcomeLink {
    enum class Kind {
        OpenAlbum,       // "pm:" + file URL: open the album at path (if it exists)
        OpenDialog,      // "la:"
        NewAlbum,        // "na:"
        NewAlbumWizard,  // "nw:"
        SampleAlbum,     // "samp:" + name: open AppDir()/samples/name.pma
        Follow,          // anything else: the browser follows it
        Refused,         // a "samp:" name that is not a plain file name
    };
    Kind kind = Kind::Follow;
    std::filesystem::path path;  // for OpenAlbum and SampleAlbum
};

// Classifies an address the welcome browser is about to open (scheme in lower case, as
// the browser hands it over; percent escapes decoded as UTF-8).
WelcomeLink ParseWelcomeLink(const std::string& address);

// The message shown for a "pm:" link whose album file is gone.
std::string CannotFindAlbumMessage(const std::filesystem::path& path);

}  // namespace pm
