/*
 * Splits each publishing command into two stages. The command itself runs its checks and questions
 * at once, and returns a closure that holds just the engine call; an empty function means a check
 * failed or the user declined. Commands that go ahead reselect the current node before they
 * return, so that step is done by the time the work runs. The closures take the PublishContext as
 * an argument, and its selectSection callback leads back into the editor when the engine switches
 * sections.
 */
#include "builder_logic/publishing_commands.h"

#include <set>
#include <system_error>

#include <filesystem>
#include <string>

#include "album/online_settings.h"
#include "builder_logic/tip_occasions.h"
#include "site/album_upload.h"
#include "site/local_build.h"
#include "site/preview_builds.h"

namespace pm {

namespace {

void ChecklistTip(EditingHost& host) {
    if (host.TipsWanted()) host.ShowTip(kTipChecklist, TipOccasion::PreviewStarted);
}

bool OnlineSettingsComplete(AlbumEditor& editor, EditingHost& host) {
    if (CheckFTPDetails(editor.EditedAlbum())) return true;
    host.ShowTip(kTipNeedFtp, TipOccasion::NeedUploadSettings);
    return false;
}

// HasAlbum() is tested first so that EditedAlbum() is reached only when there is an album.
bool SectionShown(const AlbumEditor& editor) { return editor.HasAlbum() && editor.EditedAlbum().Current(); }

}  // namespace

void ConnectSectionSelection(AlbumEditor& editor, PublishContext& context, std::function<void()> afterSwitch) {
    // The callback keeps a reference to editor, so the editor must outlive every use of
    // context.selectSection.
    context.selectSection = [&editor, afterSwitch = std::move(afterSwitch)](int index) {
        editor.SelectNode(index);
        // The section is built from the model: it takes what the views show (values out of
        // range brought to their bounds, the theme the list shows) as the commit would.
        editor.PreserveCurrentData();
        if (afterSwitch) afterSwitch();
    };
}

void RunNow(const PublishWork& work, PublishContext& context) {
    // Calling an empty std::function throws, and the commands return one whenever there is nothing
    // to do.
    if (work) work(context);
}

PublishWork PreviewSectionCommand(AlbumEditor& editor, EditingHost& host) {
    if (!SectionShown(editor)) return {};
    editor.ReselectCurrentNode();
    ChecklistTip(host);
    return [](PublishContext& context) { PreviewSection(context); };
}

PublishWork PreviewAlbumCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    editor.ReselectCurrentNode();
    ChecklistTip(host);
    return [](PublishContext& context) { PreviewAlbum(context); };
}

PublishWork PreviewIndexCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    ChecklistTip(host);
    editor.ReselectCurrentNode();
    return [](PublishContext& context) { PreviewIndex(context); };
}

PublishWork UploadSectionCommand(AlbumEditor& editor, EditingHost& host) {
    if (!SectionShown(editor)) return {};
    // The settings are checked before the question, so nobody confirms an upload that then stops
    // for missing details.
    if (!OnlineSettingsComplete(editor, host)) return {};
    const std::string name = editor.EditedAlbum().Current()->name;
    if (!host.Confirm("Upload the current section [" + name + "]\n\nAre you sure?")) return {};
    editor.ReselectCurrentNode();
    return [](PublishContext& context) { UploadSection(context); };
}

PublishWork UploadAlbumCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    if (!OnlineSettingsComplete(editor, host)) return {};
    if (!host.Confirm("Upload the whole album.\n\nAre you sure?")) return {};
    editor.ReselectCurrentNode();
    return [](PublishContext& context) { UploadAlbum(context); };
}

PublishWork UploadAlbumIndexCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    if (!host.Confirm("Are you sure?")) return {};
    editor.ReselectCurrentNode();
    return [](PublishContext& context) { UploadAlbumIndexPage(context); };
}

PublishWork UploadSectionIndexPagesCommand(AlbumEditor& editor, EditingHost& host) {
    if (!SectionShown(editor)) return {};
    if (!host.Confirm("Are you sure?")) return {};
    editor.ReselectCurrentNode();
    return [](PublishContext& context) { UploadSectionIndexPages(context); };
}

PublishWork BuildLocalAutomaticCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    // A field that is not a number is found before a folder is chosen or made.
    editor.ReselectCurrentNode();
    const std::string folder = host.ChooseFolder();
    if (folder.empty()) return {};
    // An automatic build works out its own location from the chosen folder, so the question is put
    // for that request and not for the bare folder.
    if (!ConfirmBuildLocation(editor.EditedAlbum(), AutomaticBuildRequest(editor.EditedAlbum(), folder), host))
        return {};
    // The folder is captured by value because the work may run after this function has returned.
    return [folder](PublishContext& context) { BuildLocalAutomatic(context, folder); };
}

bool ConfirmBuildLocation(const Album& album, const LocalBuildRequest& request, EditingHost& host) {
    if (!HoldsFilesNotOfTheBuild(album, request)) return true;
    const std::filesystem::path location = request.location;
    // The set drops duplicates and sorts the names, which keeps the list in the question in a
    // steady order.
    std::set<std::filesystem::path> replaced;
    for (const auto& file : LocalBuildFiles(album, request)) {
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is gone still counts as a
        // file to be replaced.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
            replaced.insert(file.lexically_relative(location));
    }
    // A path with a trailing slash has no filename: "/home/a/album/" becomes "/home/a/album"
    // through parent_path(), while "/home/a/album" is used as it is.
    const std::filesystem::path folder = location.has_filename() ? location : location.parent_path();
    std::string text = folder.string() + " already holds files. Build the album into it anyway?\n\n";
    if (replaced.empty()) return host.Confirm(text + "The build replaces none of them.");
    text += "The build replaces these files:";
    constexpr std::size_t kMostListed = 15;
    std::size_t listed = 0;
    for (const auto& name : replaced) {
        // With 17 names the loop lists 15 and the line after it adds "and 2 more"; with exactly 15
        // all are listed and nothing is added.
        if (listed++ == kMostListed) break;
        text += "\n" + name.string();
    }
    if (replaced.size() > kMostListed) text += "\nand " + std::to_string(replaced.size() - kMostListed) + " more";
    return host.Confirm(text);
}

}  // namespace pm
