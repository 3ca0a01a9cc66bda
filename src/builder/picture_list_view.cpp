/*
 * Draws and fills a list of picture paths and accepts files dropped onto it. SetPictures puts
 * path, fault and caption into the items' data roles, and PictureRowDelegate reads those roles
 * when it paints, along with the index path it asks the list for. The shown_ copies let
 * SetPictures tell a changed caption from a changed list and keep the items in the first case.
 * Drops pass through LocalPaths and IsPictureDrop and leave as the PathsDropped signal; the drop
 * itself adds no entries.
 */
#include "picture_list_view.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

#include "builder_logic/picture_drop.h"
#include "gui/window_pictures.h"

namespace pm::builder {

namespace {

// A row shows the file's name first, where the eye finds it, and its folder after it.
struct PictureRowText {
    QString name;
    QString folder;
};

PictureRowText RowTextOf(const QString& path) {
    const QFileInfo file(path);
    return {file.fileName(), QDir::toNativeSeparators(file.path())};
}

class PictureRowDelegate : public QStyledItemDelegate {
public:
    explicit PictureRowDelegate(PictureListView* list) : QStyledItemDelegate(list), list_(list) {}

    // The extra 22 pixels are the marker column at the left, the same offset paint uses for the
    // text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 22, PictureListView::kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString path = index.data(Qt::DisplayRole).toString();
        const bool isIndex = !list_->IndexPicture().empty() && path.toStdString() == list_->IndexPicture();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : QBrush(Qt::white));
        // SetPictures gives a tool tip to faulty entries alone, so its presence is the fault flag.
        // The warning sign takes the place of the index marker, yet a faulty index picture still
        // gets the index colour for its text.
        if (!index.data(Qt::ToolTipRole).toString().isEmpty()) {
            static const QPixmap kFault = gui::WindowPicture("picture_list_fault_marker").pixmap(14, 14);
            painter->drawPixmap(QRect(option.rect.left() + 2, option.rect.top() + 1, 14, 14), kFault);
        } else if (isIndex) {
            static const QPixmap kMarker = gui::WindowPicture("picture_list_index_marker").pixmap(14, 14);
            const QRect box(option.rect.left() + 2, option.rect.top() + 1, 14, 14);
            // Without the marker picture a filled square stands in: the 14-pixel box shrinks by 2
            // on each side to 10 by 10.
            if (!kMarker.isNull())
                painter->drawPixmap(box, kMarker);
            else
                painter->fillRect(box.adjusted(2, 2, -2, -2), PictureListView::IndexColour());
        }
        QColor ink = selected ? option.palette.highlightedText().color() : QColor(Qt::black);
        if (isIndex && !selected) ink = PictureListView::IndexColour();
        painter->setPen(ink);
        const PictureRowText text = RowTextOf(path);
        const QRect room = option.rect.adjusted(22, 0, -2, 0);
        painter->drawText(room, Qt::AlignVCenter | Qt::AlignLeft, text.name);
        // From here left is an offset from the start of room, not a window coordinate. A name 80
        // pixels wide makes it 92, so in a room 300 wide the caption gets 208.
        int left = painter->fontMetrics().horizontalAdvance(text.name) + 12;
        // The caption after the name, then the folder, fainter, in what room is left.
        const QString caption = index.data(PictureListView::kCaptionRole).toString();
        if (!caption.isEmpty() && left < room.width()) {
            painter->setPen(selected ? ink : PictureListView::CaptionColour());
            const QRect captionRoom = room.adjusted(left, 0, 0, 0);
            painter->drawText(captionRoom, Qt::AlignVCenter | Qt::AlignLeft,
                              painter->fontMetrics().elidedText(caption, Qt::ElideRight, captionRoom.width()));
            // Adds the full width of the caption, not the elided one. A 250-pixel caption in that
            // example takes left to 354, past 300, so a caption that had to be cut leaves no
            // folder text.
            left += painter->fontMetrics().horizontalAdvance(caption) + 12;
        }
        if (left < room.width()) {
            QColor faint = ink;
            faint.setAlphaF(0.6f);
            painter->setPen(faint);
            const QRect folderRoom = room.adjusted(left, 0, 0, 0);
            painter->drawText(folderRoom, Qt::AlignVCenter | Qt::AlignLeft,
                              painter->fontMetrics().elidedText(text.folder, Qt::ElideMiddle, folderRoom.width()));
        }
        painter->restore();
    }

private:
    PictureListView* list_;
};

// The local files of a drop; empty when any of it is not a local file (a web address, or
// text), so that such a drop is refused as a whole.
std::vector<std::filesystem::path> LocalPaths(const QMimeData* data) {
    std::vector<std::filesystem::path> paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        paths.emplace_back(url.toLocalFile().toStdString());
    }
    return paths;
}

// Takes the drag only when it brings a picture or a folder; otherwise the cursor stays the
// no-drop one.
void AnswerDrag(QDropEvent* event) {
    if (IsPictureDrop(LocalPaths(event->mimeData()))) {
        // Asks for a copy whatever the source proposed, so a file manager does not treat the drop
        // as a move. accept() keeps this action, where acceptProposedAction() would put the
        // proposed one back.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace

PictureListView::PictureListView(QWidget* parent) : QListWidget(parent) {
    setObjectName("lbPictureList");
    setItemDelegate(new PictureRowDelegate(this));
    // Holds because the delegate gives every row the same height; the view may then measure one
    // item instead of all.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

void PictureListView::SetPictures(const std::vector<std::string>& paths, const std::vector<std::string>& faults,
                                  const std::vector<std::string>& captions) {
    // With the same paths and faults the items stay, and with them the highlight and the scroll
    // position, so typing a caption does not disturb the list.
    if (paths == shown_ && faults == shownFaults_) {
        // A caption typed for one picture: only the entries whose caption changed.
        for (std::size_t i = 0; i < paths.size(); ++i) {
            // A missing caption counts as empty, so a shorter captions list clears the captions
            // beyond its end.
            const std::string& caption = i < captions.size() ? captions[i] : std::string();
            const std::string& before = i < shownCaptions_.size() ? shownCaptions_[i] : std::string();
            if (caption != before) ShowCaption(static_cast<int>(i), caption);
        }
        shownCaptions_ = captions;
        return;
    }
    shown_ = paths;
    shownFaults_ = faults;
    shownCaptions_ = captions;
    // Takes the old tool tips, captions and current row along, so the loops below set only what is
    // not empty and the caller has to restore the highlight.
    clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::string& p : paths) items << QString::fromStdString(p);
    addItems(items);
    for (int i = 0; i < count(); ++i) {
        const PictureRowText text = RowTextOf(item(i)->text());
        item(i)->setData(Qt::AccessibleTextRole, tr("%1 in %2").arg(text.name, text.folder));
    }
    for (std::size_t i = 0; i < faults.size() && i < paths.size(); ++i) {
        if (!faults[i].empty()) item(static_cast<int>(i))->setToolTip(QString::fromStdString(faults[i]));
    }
    for (std::size_t i = 0; i < captions.size() && i < paths.size(); ++i) {
        if (!captions[i].empty()) ShowCaption(static_cast<int>(i), captions[i]);
    }
}

// The row must exist, since item() returns null otherwise. An empty caption leaves the path alone
// as the accessible text.
void PictureListView::ShowCaption(int row, const std::string& caption) {
    QListWidgetItem* entry = item(row);
    const QString text = QString::fromStdString(caption);
    entry->setData(kCaptionRole, text);
    // A screen reader says the caption with the path, as the row shows both.
    entry->setData(Qt::AccessibleTextRole, text.isEmpty() ? entry->text() : entry->text() + ", " + text);
}

void PictureListView::SetIndexPicture(const std::string& path) {
    if (path == indexPicture_) return;
    indexPicture_ = path;
    // No item data changes here, so nothing else would make the rows repaint; the delegate
    // compares their paths with indexPicture_ as it draws.
    viewport()->update();
}

void PictureListView::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void PictureListView::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

// Does not call the base class, which would handle the drop as item data. The receiver of
// PathsDropped decides what becomes of the paths.
void PictureListView::dropEvent(QDropEvent* event) {
    const std::vector<std::filesystem::path> paths = LocalPaths(event->mimeData());
    if (!IsPictureDrop(paths)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit PathsDropped(paths);
}

}  // namespace pm::builder
