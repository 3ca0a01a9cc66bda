// The main window's commands that open the wizards and the windows of the Tools and Help
// menus: New Album Wizard, Rename, Email this album's details, Check for new version.
#include <QStatusBar>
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
#include "platform/shipped_files.h"
#include "progress_window.h"
#include "queued_progress.h"
#include "rename_wizard.h"
#include "theme/theme_preview.h"
#include "version_check_window.h"

namespace pm::builder {

void MainWindow::OnNewAlbumWizard() {
    const ThemeCatalogue& themes = editor_.Themes();
    NewAlbumWizardDialog::Services services{.choosePictures = [this] { return dialogs_->ChooseWizardPictures(); },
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
    // The album is on the screen first; a hint follows only where it says something true.
    if (created && WizardAlbumLacksPictures(*answers) && host_.TipsWanted()) {
        repaint();
        host_.ShowTip(kTipAdd, TipOccasion::SectionAdded);
    }
}

void MainWindow::OnRename() {
    if (task_ || !renameAction_->isEnabled() || editor_.CurrentNode() != TreeNode::Section) return;
    const Section* section = editor_.EditedAlbum().Current();
    if (!section) return;
    const std::optional<RenameRequest> request =
        RenameWizard::Ask(section->name, static_cast<int>(editor_.views.pictures.size()), this);
    if (!request) return;
    // The worker fills in the outcome while it renames; this thread reads it once the
    // worker is over.
    auto rename = std::make_shared<SectionRename>();
    bool begun = false;
    Run([this, &request, &rename, &begun] {
        std::optional<SectionRename> begin = BeginSectionRename(editor_, *request);
        if (!begin) return;
        *rename = std::move(*begin);
        begun = true;
    });
    if (!begun) return;
    task_ = new WorkerTask(this);
    RunOffWindowThread([rename, renamer = renamer_ ? renamer_ : FileRenamer(RenameNoReplace),
                        progress = std::make_shared<QueuedProgress>(progress_)](
                           const CancelFlag& cancel) { RenameSectionFiles(*rename, *progress, &cancel, renamer); },
                       // Also after a cancel or an error: the files renamed so far have their new names.
                       [this, rename] {
                           ApplySectionRename(editor_, *rename);
                           statusBar()->showMessage(QString::fromStdString(RenamedText(*rename)));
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
