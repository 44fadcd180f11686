// A helper program that a test starts (a bus, a run of the program) ends with the test
// process however that ends, a crash or an abort included. Left behind, it would go on
// holding the output that the test runner reads to its end, and the runner would wait
// for it past its own time limit, with nothing to say which test is stuck.
#pragma once

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

// Call before process.start().
inline void TieToTest(QProcess& process)
{
#ifdef Q_OS_LINUX
    const pid_t nTest = getpid();
    process.setChildProcessModifier([nTest] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have ended between the fork and the line above.
        if (getppid() != nTest)
            _exit(127);
    });
#else
    Q_UNUSED(process);
#endif
}
