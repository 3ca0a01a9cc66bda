/*
 * Copies the data first and then adds the folders and program links beside it; the shared folder
 * is the same routine run once into a temporary one.
 */
#include "support/shipped_app_folder.h"

#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace pm::test {
namespace fs = std::filesystem;

void CopyShippedAppDir(const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy(SourceDir() / "data", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* writable : {"preview", "saves", "pmtheme"}) fs::create_directories(folder / writable);
    // The programs are only run from here, never changed: links serve.
    for (const char* program : {"pelmora", "pelmedit", "pelmora-cli"}) {
        const fs::path built = BuiltAppDir() / program;
        std::error_code ec;
        // A program that was not built is left out, and a link already there is kept, since
        // create_symlink throws on an existing name.
        if (fs::exists(built, ec) && !fs::exists(folder / program, ec)) fs::create_symlink(built, folder / program);
    }
}

const fs::path& ShippedAppDir() {
    static const TempFolder root;
    static const fs::path folder = [] {
        CopyShippedAppDir(root / "app");
        return root / "app";
    }();
    return folder;
}

}  // namespace pm::test
