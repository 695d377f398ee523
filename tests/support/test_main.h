// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test executables run inside the program's own application object, so failures reach the
// real error box and idle turns work as in the program. They end as the program does: where a
// shader twin is still compiling (no compile can be cancelled), at once with the test's status,
// rather than let exit's clean-up meet it inside the driver.

#include "inspector/twin_engine.h"
#include "platform/application/application.h"

#include <QTest>

#define BRUMALIS_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        platform::Application app(argc, argv);                                                     \
        int status = 0;                                                                            \
        {                                                                                          \
            TestClass test;                                                                        \
            status = QTest::qExec(&test, argc, argv);                                              \
        }                                                                                          \
        return inspector::EndOfProcess(status);                                                    \
    }
