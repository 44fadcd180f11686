// The shell's open: hands a file or an address to the desktop, which opens it in the
// program that the user's desktop associates with it.
#pragma once

#include <QString>

#include "platform/shell/ShellCodes.h"

// Only the verb "open" is known. The desktop's opener is xdg-open, else "gio open"; it is
// started with the address as its one argument and not waited on. SHELL_OPEN_SUCCEEDED
// once the opener runs; SE_ERR_NOASSOC when the desktop has no opener; SE_ERR_FNF for an
// address that names nothing or would be read as an option; for an opener that cannot
// be started, its start's code. The show command has no counterpart here.
UINT ShellExecute(const char* pszOperation, const QString& strFile, int nShowCmd);
