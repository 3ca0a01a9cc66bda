// The recent-albums reader on the bytes of "history.data", the welcome page written from the
// list, and the welcome page's link decoding. The list saved and read again is the same list;
// the link of every album leads back to its file; every line, taken as an address the browser
// hands over, is classified, and a sample link never leads out of the samples folder.
#include <filesystem>
#include <string>

#include "builder_logic/recent_albums.h"
#include "builder_logic/welcome_page.h"
#include "fuzz_support.h"
#include "platform/app_paths.h"
#include "platform/file_address.h"

namespace {

namespace fs = std::filesystem;

void CheckLink(const std::string& address) {
    const pm::WelcomeLink link = pm::ParseWelcomeLink(address);
    if (link.kind == pm::WelcomeLink::Kind::SampleAlbum)
        PM_FUZZ_CHECK(link.path.parent_path() == pm::AppDir() / "samples");
}

bool SameEntry(const pm::RecentAlbum& a, const pm::RecentAlbum& b) {
    return a.title == b.title && a.filePath == b.filePath && a.sectionCount == b.sectionCount &&
           a.pictureCount == b.pictureCount && a.lastOpened == b.lastOpened;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path file = pm::RecentAlbums::DefaultFile();
    static const fs::path page = pm::WelcomePagePath();
    const std::string_view bytes = pm::fuzz::Bytes(data, size);
    pm::fuzz::WriteScratchFile(file, bytes);

    pm::RecentAlbums list;
    list.Load(file, page);
    pm::WriteWelcomePage(page, list.Entries());

    list.Save(file);
    pm::RecentAlbums again;
    PM_FUZZ_CHECK(!again.Load(file, page));
    PM_FUZZ_CHECK(again.Entries().size() == list.Entries().size());
    for (std::size_t i = 0; i < list.Entries().size(); ++i)
        PM_FUZZ_CHECK(SameEntry(again.Entries()[i], list.Entries()[i]));

    for (const pm::RecentAlbum& entry : list.Entries()) {
        // The page links "PM:" + the file's address; the browser hands the scheme over in
        // lower case.
        if (const fs::path path(entry.filePath); path.is_absolute() && path.has_filename()) {
            const pm::WelcomeLink link = pm::ParseWelcomeLink("pm:" + pm::PathToFileURL(entry.filePath));
            PM_FUZZ_CHECK(link.kind == pm::WelcomeLink::Kind::OpenAlbum);
            PM_FUZZ_CHECK_EQ(link.path.string(), entry.filePath);
        }
        CheckLink(entry.title);
        CheckLink(entry.filePath);
    }
    CheckLink(std::string(bytes));
    return 0;
}
