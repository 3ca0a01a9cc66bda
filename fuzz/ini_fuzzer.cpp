// The INI reader and writer on the bytes of a preferences file: the preferences read from it,
// saved into it (updating its lines in place) and read again. What was read must come back,
// with the reading rules applied once more to the texts (a value saved as '"x"' reads as x).
#include <filesystem>
#include <string>

#include "builder_logic/settings.h"
#include "fuzz_support.h"
#include "platform/ini_file.h"

namespace {

void CheckSamePlacement(const pm::WindowPlacement& read, const pm::WindowPlacement& again) {
    PM_FUZZ_CHECK(read.top == again.top && read.left == again.left);
    PM_FUZZ_CHECK(read.width == again.width && read.height == again.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = pm::fuzz::Scratch() / "work" / "pelmora.ini";
    pm::fuzz::WriteScratchFile(file, pm::fuzz::Bytes(data, size));

    const pm::LoadedSettings read = pm::LoadSettings(file);
    const pm::WindowPlacement picView = pm::LoadPicViewPlacement(file);
    pm::SaveSettings(read.settings, read.mainWindow, file);
    pm::SavePicViewPlacement(picView, file);
    const pm::LoadedSettings again = pm::LoadSettings(file);

    const pm::Preferences& a = read.settings;
    const pm::Preferences& b = again.settings;
    const auto clean = pm::IniFile::CleanValue;
    PM_FUZZ_CHECK_EQ(b.websiteUrl, clean(a.websiteUrl));
    PM_FUZZ_CHECK_EQ(b.ftpHost, clean(a.ftpHost));
    PM_FUZZ_CHECK_EQ(b.username, clean(a.username));
    PM_FUZZ_CHECK_EQ(b.homeUrl, clean(a.homeUrl));
    PM_FUZZ_CHECK_EQ(b.uploadCompleteSound, clean(a.uploadCompleteSound));
    // Saved sealed, so it comes back exactly.
    PM_FUZZ_CHECK_EQ(b.password, a.password);
    PM_FUZZ_CHECK(b.showTips == a.showTips && b.useDefaultFtp == a.useDefaultFtp);
    PM_FUZZ_CHECK(b.ftpPassive == a.ftpPassive && b.ftpPort == a.ftpPort && b.playSounds == a.playSounds);
    CheckSamePlacement(read.mainWindow, again.mainWindow);
    CheckSamePlacement(picView, pm::LoadPicViewPlacement(file));
    return 0;
}
