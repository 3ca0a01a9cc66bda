/*
 * Builds a fixed-size borderless dialog in its constructor and draws the edge line that such a
 * window lacks. Pictures come from EditorPicture through PictureOrText, which falls back to bold
 * text when it gets a null one. The labels and the button are children of the dialog, and nested
 * layouts place them as a text column on the left and a picture above the button on the right.
 */
#include "about_box.h"

#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "editor_logic/theme_editing.h"
#include "editor_pictures.h"
#include "platform/product_info.h"

namespace pm::editor {

namespace {

// A picture of the shipped set, or text in its place when the set lacks it.
QLabel* PictureOrText(QWidget* parent, const QPixmap& picture, const QString& text, int pointSize) {
    auto* label = new QLabel(parent);
    if (!picture.isNull()) {
        label->setPixmap(picture);
        // A picture has no text for a screen reader, so the words it stands for become its
        // accessible name.
        label->setAccessibleName(text);
    } else {
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(true);
        label->setFont(font);
        label->setText(text);
    }
    return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Pelmedit"));
    setFixedSize(515, 234);

    QLabel* logo = PictureOrText(this, EditorPicture(EditorPictureRole::Logo), QStringLiteral("Pelmedit"), 28);
    logo->setObjectName(QStringLiteral("iLogo"));

    // The version is passed with its length, so no ending zero byte is relied on.
    auto* version = new QLabel(QString::fromUtf8(kEditorVersion.data(), static_cast<int>(kEditorVersion.size())), this);
    version->setObjectName(QStringLiteral("lVersion"));
    auto* words = new QLabel(QStringLiteral("theme editor"), this);
    words->setObjectName(QStringLiteral("lThemeEditor"));
    QFont wordsFont = words->font();
    wordsFont.setPointSize(wordsFont.pointSize() + 4);
    words->setFont(wordsFont);

    // With an empty replacement text the label stays blank when this picture is missing.
    QLabel* second = PictureOrText(this, EditorPicture(EditorPictureRole::AboutPicture), QString(), 10);
    second->setObjectName(QStringLiteral("iSecond"));

    const QString site = QString::fromUtf8(kProductWebSite.data(), static_cast<int>(kProductWebSite.size()));
    // arg() replaces both %1 marks with the same text, so the address shown and the address opened
    // cannot differ.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()), this);
    link->setObjectName(QStringLiteral("lWebSite"));
    link->setAccessibleName(site);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Must follow the interaction flags: changing those makes QLabel set a focus policy of its
    // own.
    link->setFocusPolicy(Qt::TabFocus);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QLabel::linkActivated, this,
            [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); });

    auto* close = new QPushButton(QStringLiteral("&close"), this);
    close->setObjectName(QStringLiteral("bClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(logo);
    text->addWidget(version);
    text->addWidget(words);
    text->addStretch();
    text->addWidget(link);

    auto* right = new QVBoxLayout;
    right->addWidget(second, 0, Qt::AlignRight | Qt::AlignTop);
    right->addStretch();
    right->addWidget(close, 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(text, 1);
    layout->addLayout(right);
}

void AboutBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // A borderless window needs an edge of its own to stand out from what lies behind.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws the right and bottom edges just past the rectangle's size, so 515 by
    // 234 is reduced to 514 by 233; otherwise those two edges would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace pm::editor
