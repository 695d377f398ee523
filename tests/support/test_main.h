// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test executables run inside the program's own application object, so failures reach the
// real error box and idle turns work as in the program.

#include "platform/application.h"

#include <QTest>

#define BRUMALIS_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        platform::Application app(argc, argv);                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
