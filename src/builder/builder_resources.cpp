#include "builder_resources.h"

#include <QtGlobal>

void InitBuilderResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(pelmora);
        return true;
    }();
    (void)done;
}
