// The main window's commands that open the wizards and the windows of the Tools and Help
// menus: New Album Wizard, Rename, Email this album's details, Check for new version.
#include <memory>
#include <optional>

#include "builder_logic/album_details_mail.h"
#include "builder_logic/new_album_wizard.h"
#include "builder_logic/picture_rename.h"
#include "main_window.h"
#include "new_album_wizard_dialog.h"
#include "platform/file_io.h"
#include "platform/product_info.h"
#include "platform/rename_no_replace.h"
#include "progress_window.h"
#include "rename_wizard.h"
#include "theme/theme_preview.h"
#include "version_check_window.h"

namespace pm::builder {

void MainWindow::OnNewAlbumWizard() {
    const ThemeCatalogue& themes = editor_.Themes();
    NewAlbumWizardDialog::Services services{.choosePictures = [this] { return dialogs_->ChoosePictures(); },
                                            .chooseFolder = [this] { return dialogs_->ChooseFolder(false); },
                                            .themeNames = themes.Names(),
                                            .themePreview = [&themes](int index) -> std::filesystem::path {
                                                if (index < 0 || index >= themes.ThemeCount()) return {};
                                                const Theme& theme = themes.ThemeAt(index);
                                                std::filesystem::path page = ThemePreviewPath(theme);
                                                try {
                                                    if (!FileExists(page)) WriteThemePreview(theme);
                                                } catch (const std::exception&) {
                                                    // The browser shows what it shows for a missing page; nothing is
                                                    // reported.
                                                }
                                                return page;
                                            }};
    const std::optional<WizardAnswers> answers = NewAlbumWizardDialog::Run(std::move(services), this);
    if (!answers) return;
    bool created = false;
    Run([this, &answers, &created] { created = CreateAlbumFromWizard(editor_, *answers); });
    if (created && answers->moreSections) dialogs_->Inform(kMoreSectionsHint);
}

void MainWindow::OnRename() {
    if (job_ || !renameAction_->isEnabled() || editor_.CurrentNode() != TreeNode::Section) return;
    const Section* section = editor_.EditedAlbum().Current();
    if (!section) return;
    const std::optional<RenameRequest> request =
        RenameWizard::Ask(section->name, static_cast<int>(editor_.views.pictures.size()), this);
    if (!request) return;
    // The worker fills it while it renames; this thread reads it once the worker is over.
    const auto rename = std::make_shared<std::optional<SectionRename>>();
    RunPublishing(
        [this, &request, rename]() -> PublishWork {
            *rename = BeginSectionRename(editor_, *request);
            if (!*rename) return {};
            return [rename, renamer = renamer_ ? renamer_ : FileRenamer(RenameNoReplace)](PublishContext& context) {
                RenameSectionFiles(**rename, context.progress, context.cancel, renamer);
            };
        },
        [this, rename] {
            // Also after a cancel or an error: the files renamed so far have their new names.
            if (*rename) ApplySectionRename(editor_, **rename);
        });
}

void MainWindow::OnEmailDetails() {
    if (emailAction_->isEnabled()) desktop_->Open(AlbumDetailsMailLink());
}

void MainWindow::OnCheckForNewVersion() {
    Run([this] {
        VersionCheckWindow::ShowVersionCheck(std::string(kVersion), std::string(kVersionDate), "pelmora.dat", this);
    });
}

}  // namespace pm::builder
