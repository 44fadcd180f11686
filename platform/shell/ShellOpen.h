// The shell's open: hands a file or an address to the desktop, which opens it in the
// program that the user's desktop associates with it.
#pragma once

#include <QString>

#include "platform/shell/ShellCodes.h"

// Only the verb "open" is known. The desktop's opener is xdg-open, else "gio open"; it is
// started with the address as its one argument, and its answer is awaited for at most
// kOpenerAnswerMs with the event loop running: an opener that hands the address to a
// program ends at once, one that runs the program itself stays, which counts as success.
// SHELL_OPEN_SUCCEEDED when it opened the address or still runs; its failure as
// OpenerResult says; SE_ERR_NOASSOC when the desktop has no opener; SE_ERR_FNF for an
// address that names nothing or would be read as an option; for an opener that cannot
// be started, its start's code. The show command has no counterpart here.
UINT ShellExecute(const char* pszOperation, const QString& strFile, int nShowCmd);

constexpr int kOpenerAnswerMs = 3000;

// What an opener's end means. xdg-open: 0 opened, 2 the file is not there, 3 no program
// for it (SE_ERR_NOASSOC), 1 (bad syntax) and 4 (the program failed) an association
// that did not work (SE_ERR_ASSOCINCOMPLETE). gio has no such numbers: any failure is
// the latter. An opener killed by a signal failed too.
UINT OpenerResult(bool bXdgOpen, bool bEndedNormally, int nExitCode);
