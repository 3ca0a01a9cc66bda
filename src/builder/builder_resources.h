#pragma once
// The windows' pictures live in a resource file linked into a static library, so they
// are registered explicitly at start-up. Safe to call more than once.
#include <QIcon>
#include <QString>

void InitBuilderResources();

// One of the windows' pictures by its name ("tree_album", "toolbar_save_album", ...).
QIcon BuilderPicture(const QString& name);
