/*
 * Registers the compiled-in pictures and turns a picture's name into its resource path or icon.
 */
#include "window_pictures.h"

#include <QtGlobal>

#include "qt_text.h"

// Q_INIT_RESOURCE names a function in the global namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(pelmora); }

namespace pm::gui {

void RegisterWindowPictures() {
    // The initializer of a local static runs once, so repeated calls do not register again.
    static const bool kRegistered = [] {
        InitPictureResources();
        return true;
    }();
    (void)kRegistered;
}

QString WindowPicturePath(std::string_view name) {
    RegisterWindowPictures();
    return QStringLiteral(":/pelmora/") + ToQString(name) + QStringLiteral(".svg");
}

QIcon WindowPicture(std::string_view name) { return QIcon(WindowPicturePath(name)); }

}  // namespace pm::gui
