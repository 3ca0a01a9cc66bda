#pragma once
// What a screen reader finds in a window, walked through Qt's accessibility interfaces
// (QAccessibleInterface and its children) as an assistive technology walks it: the window
// itself must be a window or dialog named by its caption, every control below it must
// have a name, and every label that shows text must be read by that text. Hidden controls
// (other tabs, other wizard pages) are walked too.
#include <QAccessible>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QWebEngineView>
#include <QWidget>

namespace pm::test {

namespace accessible_tree_detail {

// Controls a person operates and so must hear named.
inline bool IsControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ButtonDropDown:
        case QAccessible::ButtonMenu:
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::EditableText:
        case QAccessible::Slider:
        case QAccessible::Dial:
        case QAccessible::List:
        case QAccessible::Tree:
        case QAccessible::Table:
        case QAccessible::PageTab:
        case QAccessible::MenuItem:
        case QAccessible::Link: return true;
        default: return false;
    }
}

// Controls whose children are their own parts or their data (a combo box's list, a spin
// box's edit, a list's items, a web page), not further controls of the window.
inline bool HasOwnParts(QAccessible::Role role, const QObject* object) {
    if (qobject_cast<const QWebEngineView*>(object)) return true;
    switch (role) {
        case QAccessible::ComboBox:
        case QAccessible::SpinBox:
        case QAccessible::List:
        case QAccessible::Tree:
        case QAccessible::Table: return true;
        default: return false;
    }
}

inline QString Plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

// The text a label shows, as a person reads it: rich text without its markup.
inline QString ShownText(const QLabel& label) {
    const QString text = label.text();
    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich) return Plain(text);
    QTextDocument document;
    document.setHtml(text);
    return Plain(document.toPlainText());
}

// The name a control is announced by. Qt on Linux gives a combo box its current text as
// "name" and its label through the labelled-by relation, so a combo box is named by that
// label (QLabel::setBuddy) or by its accessible name, never by the item chosen.
inline QString NameOf(QAccessibleInterface* face) {
    if (face->role() != QAccessible::ComboBox) return Plain(face->text(QAccessible::Name));
    for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
        if (other && !Plain(other->text(QAccessible::Name)).isEmpty()) return Plain(other->text(QAccessible::Name));
    }
    const auto* widget = qobject_cast<const QWidget*>(face->object());
    return widget ? Plain(widget->accessibleName()) : QString();
}

inline QString Describe(QAccessibleInterface* face) {
    const QObject* object = face->object();
    QString text = QString::number(face->role(), 16);
    if (object)
        text = QStringLiteral("%1 \"%2\"").arg(QLatin1String(object->metaObject()->className()), object->objectName());
    return text;
}

// What is wrong in the tree below face, one line each: controls without a name, and labels
// announced by another name than the text they show (a screen reader reads the name
// instead of the text, so "Page 1 of 6" named "Page counter" is never heard; a value is
// tied to its caption by QLabel::setBuddy or explained by an accessible description).
inline void Walk(QAccessibleInterface* face, const QString& path, QStringList& faults, int depth) {
    if (depth > 60) return;
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (!child) continue;
        const QObject* object = child->object();
        // Qt's own helpers (a tool bar's overflow button, a tab widget's tab bar) are Qt's to
        // name; what they hold is walked.
        const bool qtsOwn = object && object->objectName().startsWith(QLatin1String("qt_"));
        const QString here = path + QStringLiteral(" / ") + Describe(child);
        const QAccessible::Role role = child->role();
        if (!qtsOwn && IsControl(role) && NameOf(child).isEmpty()) faults << here + QStringLiteral(": no name");
        if (const auto* label = qobject_cast<const QLabel*>(object)) {
            const QString shown = ShownText(*label);
            const QString name = Plain(child->text(QAccessible::Name));
            if (!shown.isEmpty() && name != shown)
                faults << QStringLiteral("%1: named \"%2\", shows \"%3\"").arg(here, name, shown);
        }
        if (!HasOwnParts(role, object)) Walk(child, here, faults, depth + 1);
    }
}

}  // namespace accessible_tree_detail

// What is wrong in window's accessible tree, one line each: the window not exposed as a
// window or dialog, without a name or under another name than its caption, every control
// without a name and every label named otherwise than it reads (with the path of object
// names leading to it). Empty when a screen reader finds everything named as it shows.
inline QStringList AccessibilityFaults(QWidget* window) {
    namespace d = accessible_tree_detail;
    QStringList faults;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
    if (!face) return {QStringLiteral("%1: no accessible interface").arg(window->objectName())};
    const QString path = d::Describe(face);
    const QAccessible::Role role = face->role();
    if (role != QAccessible::Window && role != QAccessible::Dialog && role != QAccessible::AlertMessage)
        faults << QStringLiteral("%1: role %2, not a window").arg(path).arg(static_cast<int>(role));
    const QString name = face->text(QAccessible::Name);
    if (name.trimmed().isEmpty()) faults << QStringLiteral("%1: the window has no name").arg(path);
    if (!window->windowTitle().isEmpty() && name != window->windowTitle())
        faults << QStringLiteral("%1: named \"%2\", captioned \"%3\"").arg(path, name, window->windowTitle());
    d::Walk(face, path, faults, 0);
    return faults;
}

}  // namespace pm::test
