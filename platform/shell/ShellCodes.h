// The result codes of opening something through the desktop and of starting a program:
// above 32 means success, 32 and below name the failure, with the numbers that callers
// written against the shell's open expect.
#pragma once

#include "text/WinTypes.h"

constexpr UINT SE_ERR_OUTOFRESOURCES = 0;
constexpr UINT SE_ERR_FNF = 2;              // file not found
constexpr UINT SE_ERR_PNF = 3;              // path not found
constexpr UINT SE_ERR_ACCESSDENIED = 5;
constexpr UINT SE_ERR_OOM = 8;
constexpr UINT ERROR_BAD_FORMAT = 11;       // not a program that can be started
constexpr UINT SE_ERR_SHARE = 26;
constexpr UINT SE_ERR_ASSOCINCOMPLETE = 27;
constexpr UINT SE_ERR_DDETIMEOUT = 28;
constexpr UINT SE_ERR_DDEFAIL = 29;
constexpr UINT SE_ERR_DDEBUSY = 30;
constexpr UINT SE_ERR_NOASSOC = 31;
constexpr UINT SE_ERR_DLLNOTFOUND = 32;

// What a successful open or start reports; any value above 32 would do.
constexpr UINT SHELL_OPEN_SUCCEEDED = 42;
constexpr UINT PROCESS_START_SUCCEEDED = 33;

constexpr int SW_SHOW = 5;

inline bool IsOpenSuccess(UINT nCode)
{
    return nCode > 32;
}
