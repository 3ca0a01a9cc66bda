/*
 * Registers the pictures of the pelmora resource once and loads them as icons.
 */
#include "builder_resources.h"

#include <QtGlobal>

void InitBuilderResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(pelmora);
        return true;
    }();
    (void)done;
}

QIcon BuilderPicture(const QString& name) { return QIcon(":/pelmora/" + name + ".svg"); }
