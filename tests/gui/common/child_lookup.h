#pragma once
// Window tests reach a window's controls by their object names, as outside automation
// does, never through the window's members.
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace pm::test {

// The child of parent of type T named name; ends the test program when there is none, so
// that a renamed control fails loudly instead of dereferencing null.
template <typename T>
T* Child(const QObject* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("%s has no %s named \"%s\"", qPrintable(parent->objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return child;
}

}  // namespace pm::test
