#include "builder_logic/publishing_commands.h"

#include <filesystem>
#include <string>

#include "album/online_settings.h"
#include "builder_logic/tip_occasions.h"
#include "publish/album_upload.h"
#include "publish/local_build.h"
#include "publish/preview_builds.h"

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

bool SectionShown(const AlbumEditor& editor) { return editor.HasAlbum() && editor.EditedAlbum().Current(); }

}  // namespace

void ConnectSectionSelection(AlbumEditor& editor, PublishContext& context, std::function<void()> afterSwitch) {
    context.selectSection = [&editor, afterSwitch = std::move(afterSwitch)](int index) {
        editor.NodeClick(index);
        // The section is built from the model: it takes what the views show (values out of
        // range brought to their bounds, the theme the list shows) as the commit would.
        editor.PreserveCurrentData();
        if (afterSwitch) afterSwitch();
    };
}

void RunNow(const PublishWork& work, PublishContext& context) {
    if (work) work(context);
}

PublishWork PreviewSectionCommand(AlbumEditor& editor, EditingHost& host) {
    if (!SectionShown(editor)) return {};
    editor.ClickCurrentNode();
    ChecklistTip(host);
    return [](PublishContext& context) { PreviewSection(context); };
}

PublishWork PreviewAlbumCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    editor.ClickCurrentNode();
    ChecklistTip(host);
    return [](PublishContext& context) { PreviewAlbum(context); };
}

PublishWork PreviewIndexCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    ChecklistTip(host);
    editor.ClickCurrentNode();
    return [](PublishContext& context) { PreviewIndex(context); };
}

PublishWork UploadSectionCommand(AlbumEditor& editor, EditingHost& host) {
    if (!SectionShown(editor)) return {};
    if (!OnlineSettingsComplete(editor, host)) return {};
    const std::string name = editor.EditedAlbum().Current()->name;
    if (!host.Confirm("Upload the current section [" + name + "]\n\nAre you sure?")) return {};
    editor.ClickCurrentNode();
    return [](PublishContext& context) { UploadSection(context); };
}

PublishWork UploadAlbumCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    if (!OnlineSettingsComplete(editor, host)) return {};
    if (!host.Confirm("Upload the whole album.\n\nAre you sure?")) return {};
    editor.ClickCurrentNode();
    return [](PublishContext& context) { UploadAlbum(context); };
}

PublishWork UploadAlbumIndexCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    if (!host.Confirm("Are you sure?")) return {};
    editor.ClickCurrentNode();
    return [](PublishContext& context) { UploadAlbumIndexPage(context); };
}

PublishWork UploadSectionIndexPagesCommand(AlbumEditor& editor, EditingHost& host) {
    if (!SectionShown(editor)) return {};
    if (!host.Confirm("Are you sure?")) return {};
    editor.ClickCurrentNode();
    return [](PublishContext& context) { UploadSectionIndexPages(context); };
}

PublishWork BuildLocalAutomaticCommand(AlbumEditor& editor, EditingHost& host) {
    if (!editor.HasAlbum()) return {};
    // A field that is not a number is found before a folder is chosen or made.
    editor.ClickCurrentNode();
    const std::string folder = host.ChooseFolder();
    if (folder.empty()) return {};
    return [folder](PublishContext& context) { BuildLocalAutomatic(context, folder); };
}

}  // namespace pm
