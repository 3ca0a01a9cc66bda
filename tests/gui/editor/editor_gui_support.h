#pragma once
// What the theme editor's window tests share: a quiet environment for the web engine, an
// application folder with a few themes, and dialogs answered by the test.
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <optional>

#include "common/child_lookup.h"
#include "common/window_test_main.h"
#include "editor_dialogs.h"

namespace pm::test {

// PrepareWindowTestEnvironment (window_test_main.h) sets up what the windows need before
// the application object exists: the offscreen platform unless another is asked for, no
// GPU, and fresh XDG folders (the web engine writes caches there).

// A fresh application folder, named by PELMORA_APP_DIR while the object lives:
// "themes" with Autumn (factory, "Autumn Leaves"), Blue ("Blue Water", with a top picture)
// and Coral, in that order; "textures" with stone.jpg; "pmtheme"; "data" with the index
// preview pictures; "help" with small help pages.
class EditorTestApp {
public:
    EditorTestApp();
    ~EditorTestApp();

    std::filesystem::path Path() const;
    std::filesystem::path Themes() const { return Path() / "themes"; }
    std::filesystem::path ThemeFile(const char* folder) const { return Themes() / folder / "this.theme"; }
    std::filesystem::path Texture() const { return Path() / "textures" / "stone.jpg"; }

private:
    QTemporaryDir folder_;
};

// A real JPEG picture of one colour.
void WriteJpeg(const std::filesystem::path& path, const QColor& colour, int width = 64, int height = 48);
// The file's text; empty when it cannot be read.
QString FileText(const std::filesystem::path& path);

// Dialogs answered as the test says, counting the questions.
class ScriptedDialogs : public editor::EditorDialogs {
public:
    bool ConfirmFactoryOverwrite(QWidget*) override {
        ++factoryQuestions;
        return factoryAnswer;
    }
    int ChooseThemeToLoad(QWidget*, const QStringList& names) override {
        loadNames = names;
        return loadAnswer;
    }
    SaveAsAnswer AskSaveAs(QWidget*) override {
        ++saveAsQuestions;
        return saveAsAnswer;
    }
    std::optional<QColor> ChooseColour(QWidget*) override {
        ++colourQuestions;
        return colourAnswer;
    }
    std::optional<QString> ChoosePicture(QWidget*, const QString& startFolder) override {
        pictureStartFolder = startFolder;
        return pictureAnswer;
    }

    bool factoryAnswer = false;
    int loadAnswer = -1;
    SaveAsAnswer saveAsAnswer;
    std::optional<QColor> colourAnswer;
    std::optional<QString> pictureAnswer;

    int factoryQuestions = 0;
    int saveAsQuestions = 0;
    int colourQuestions = 0;
    QStringList loadNames;
    QString pictureStartFolder;
};

}  // namespace pm::test
