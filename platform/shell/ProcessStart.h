// Starting programs the way the system's process start did, made safe: a program and an
// argument list, never a shell; their output goes to the toolkit's logging category.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/shell/ShellCodes.h"

// Finds strProgram as a command finds it: a name with a '/' as it stands, a bare name on
// PATH. Empty when there is nothing executable there.
QString FindProgram(const QString& strProgram);

class CWatchedProgram;

// Why the program at strPath could not be started: SE_ERR_FNF when there is nothing
// there, SE_ERR_ACCESSDENIED when it may not be run, else ERROR_BAD_FORMAT.
UINT StartFailureCode(const QString& strPath);

// Starts the program as StartProgram does and hands it to the caller to watch; null,
// with *pnCode the failure, when it did not start.
CWatchedProgram* StartWatchedProgram(const QString& strProgram, const QStringList& arguments, UINT* pnCode);

// Starts the program (found as FindProgram finds it) with the arguments and returns
// once it runs, without waiting for its end. PROCESS_START_SUCCEEDED, or the failure: SE_ERR_FNF when there is no such
// program, SE_ERR_ACCESSDENIED when it may not be run, ERROR_BAD_FORMAT when it is there
// but the system cannot start it.
UINT StartProgram(const QString& strProgram, const QStringList& arguments);

// The process start of a stored open command: strCommand is split into the program and
// its first arguments (see SplitCommandLine) and strArgument follows as one argument of
// its own, so no text in it can change what runs. An argument that starts with '-' would
// be read as an option, and an empty one names nothing: both give SE_ERR_FNF and start
// nothing. A command that does not split, or names no program, is an incomplete
// association (SE_ERR_ASSOCINCOMPLETE). The show command has no counterpart here.
UINT WinExecWithArgument(const QString& strCommand, const QString& strArgument, int nShowCmd);

// True when strArgument cannot be handed to a program as the thing to open.
bool IsUnsafeOpenArgument(const QString& strArgument);

// How many program starts this process has tried through here, so tests can tell that
// an operation started nothing, or exactly one program.
std::uint64_t ProcessStartCount();
