/*
 * Drives the main window through its commands, tabs, tree and edits to bring it into the state
 * that upload and tool tests start from. Answers are placed in ScriptedDialogs before the command
 * that asks for them, because the window asks while the command runs. StartAlbumWithSection comes
 * first, since TypeOnlineSettings ends by selecting a section that must exist.
 */
#include "support_album.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace pm::test {

void StartAlbumWithSection(builder::MainWindow& window, ScriptedDialogs& dialogs, const std::string& section,
                           const std::vector<std::string>& pictures) {
    window.Editor().EditedAlbum().modified = false;
    // With no answers left over from earlier, Confirm says yes to whatever is asked.
    dialogs.confirmAnswers.clear();
    window.OnNewAlbum();
    dialogs.sectionNames.push_back(section);
    window.OnAddSection();
    dialogs.pictures = pictures;
    Child<QTabWidget>(&window, "pcMain")->setCurrentIndex(kTabPictureList);
    QTest::mouseClick(Child<QPushButton>(&window, "sbPLAddPictures"), Qt::LeftButton);
}

void TypeOnlineSettings(builder::MainWindow& window, const std::string& websiteUrl, const std::string& host,
                        const std::string& albumRoot, const std::string& user, const std::string& password) {
    auto* tree = Child<QTreeWidget>(&window, "tvAlbum");
    tree->setCurrentItem(tree->topLevelItem(0));
    Child<QTabWidget>(&window, "pcAlbum")->setCurrentIndex(1);
    const std::pair<const char*, std::string> fields[] = {{"eWebsiteURL", websiteUrl},
                                                          {"eFTPHost", host},
                                                          {"eAlbumRoot", albumRoot},
                                                          {"eUsername", user},
                                                          {"ePassword", password}};
    for (const auto& [name, text] : fields) {
        auto* edit = Child<QLineEdit>(&window, name);
        edit->setFocus();
        edit->selectAll();
        // Typing replaces the selected text, so an empty value would leave the old one standing.
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    // Takes the focus off ePassword, which ends its editing as the loop did for the others.
    Child<QLineEdit>(&window, "eWebsiteURL")->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
}

}  // namespace pm::test
