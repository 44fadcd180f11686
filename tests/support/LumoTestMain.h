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
