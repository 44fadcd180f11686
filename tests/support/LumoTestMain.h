// The main() of every test program that reaches the platform or the program: the
// process starts exactly as the program's own does (engine flags, locale, Qt's texts in
// Chinese, the application's names), then runs the test class.
#pragma once

#include <QtTest>

#include "platform/startup/ApplicationStart.h"

#define LUMO_TEST_MAIN(TestClass)                                                      \
    int main(int argc, char* argv[])                                                   \
    {                                                                                  \
        const std::unique_ptr<QApplication> pApplication = StartApplication(argc, argv); \
        TestClass test;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                     \
        return QTest::qExec(&test, argc, argv);                                        \
    }

// For a test whose surroundings must be there before the application starts, as a
// desktop's are: Prepare() runs first, and the test stops when it returns false. (Qt may
// reach the session bus while the application starts, and keeps that connection.)
#define LUMO_TEST_MAIN_PREPARED(TestClass, Prepare)                                    \
    int main(int argc, char* argv[])                                                   \
    {                                                                                  \
        if (!Prepare())                                                                \
            return 1;                                                                  \
        const std::unique_ptr<QApplication> pApplication = StartApplication(argc, argv); \
        TestClass test;                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                     \
        return QTest::qExec(&test, argc, argv);                                        \
    }
