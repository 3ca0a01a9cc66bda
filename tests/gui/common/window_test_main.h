#pragma once
// main() of every window test: the test program's environment first (fresh XDG folders,
// an application folder; PrepareWindowTestEnvironment, defined by each program's test
// support), then the programs' own application object with its error handler, then the
// tests.
#include <QTest>

#include "gui/application.h"

namespace pm::test {

// Sets the environment the windows read; runs before the application object exists.
void PrepareWindowTestEnvironment();

}  // namespace pm::test

#define PM_WINDOW_TEST_MAIN(TestClass)            \
    int main(int argc, char** argv) {             \
        pm::test::PrepareWindowTestEnvironment(); \
        pm::gui::Application app(argc, argv);     \
        TestClass test;                           \
        return QTest::qExec(&test, argc, argv);   \
    }
