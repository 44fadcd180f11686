// The launcher of CHyperLink: opening an address through the desktop, the registered
// browser as the fallback, and the words for a failure.
#include <cstring>

#include "controls/HyperLink.h"
#include "platform/framework/WinApp.h"
#include "platform/shell/ProcessStart.h"
#include "platform/shell/ShellOpen.h"
#include "registry/RegistryStore.h"

namespace {
constexpr const char* kOpenVerb = "open";
constexpr const char* kWebPageType = ".htm";
constexpr const char* kOpenCommandKey = "\\shell\\open\\command";
constexpr const char* kQuotedMarker = "\"%1\"";
constexpr const char* kBareMarker = "%1";
constexpr const char* kErrorPrefix = "Unable to open hyperlink:\n\n";
constexpr const char* kUnknownError = "Unknown Error (%1) occurred.";

struct ErrorText {
    UINT nCode;
    const char* pszText;
};

constexpr ErrorText kErrorTexts[] = {
    {0, "The operating system is out\nof memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied\naccess to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {26, "A sharing violation occurred. "},
    {27, "The filename association is\nincomplete or invalid."},
    {28, "The DDE transaction could not\nbe completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed."},
    {31, "There is no application associated\nwith the given filename extension."},
    {32, "The specified dynamic-link library was not found."},
};
}  // namespace

UINT CHyperLink::OpenAddress(const QString& strAddress, int nShowCmd)
{
    const UINT nShellCode = ShellExecute(kOpenVerb, strAddress, nShowCmd);
    if (IsOpenSuccess(nShellCode))
        return nShellCode;

    char szCommand[kCommandBufferSize] = {};
    if (ReadKeyDefault(HKEY_CLASSES_ROOT, kWebPageType, szCommand) != ERROR_SUCCESS)
        return nShellCode;
    // The type's name came through a 260-byte read, so the key's path always fits.
    std::strcat(szCommand, kOpenCommandKey);
    if (ReadKeyDefault(HKEY_CLASSES_ROOT, szCommand, szCommand) != ERROR_SUCCESS)
        return nShellCode;

    const QString strTemplate = QString::fromUtf8(szCommand);
    // A command line that the buffer cannot hold is not started, rather than started cut
    // short with part of the address missing.
    if (BuildOpenCommand(strTemplate, strAddress).toUtf8().size() >= kCommandBufferSize)
        return SE_ERR_OOM;
    // The line that BuildOpenCommand words is run as a program and its arguments, the
    // address one argument of its own, so that nothing in the address can change what
    // runs.
    return WinExecWithArgument(CommandBeforeMarker(strTemplate), strAddress, nShowCmd);
}

DWORD CHyperLink::ReadKeyDefault(HKEY hKeyRoot, const char* pszSubKey, char* pszBuffer)
{
    HKEY hKey = nullptr;
    const DWORD dwOpen = CRegistryStore::OpenKey(hKeyRoot, pszSubKey, &hKey);
    if (dwOpen != ERROR_SUCCESS)
        return dwOpen;
    char szValue[kValueBufferSize] = {};
    DWORD cbValue = kValueBufferSize;
    DWORD dwType = REG_NONE;
    DWORD dwRead = CRegistryStore::QueryValue(hKey, nullptr, &dwType, szValue, &cbValue);
    // A text must end inside the buffer: one that fills it to the last byte is too long.
    if (dwRead == ERROR_SUCCESS && (dwType != REG_SZ || cbValue == 0 || szValue[cbValue - 1] != '\0'))
        dwRead = cbValue >= DWORD(kValueBufferSize) ? ERROR_MORE_DATA : ERROR_INVALID_DATA;
    CRegistryStore::CloseKey(hKey);
    if (dwRead != ERROR_SUCCESS)
        return dwRead;
    std::strcpy(pszBuffer, szValue);
    return ERROR_SUCCESS;
}

void CHyperLink::ShowOpenError(UINT nCode)
{
    AfxMessageBox(OpenErrorText(nCode), MB_OK | MB_ICONEXCLAMATION);
}

QString CHyperLink::CommandBeforeMarker(const QString& strTemplate)
{
    qsizetype nMarker = strTemplate.indexOf(QLatin1String(kQuotedMarker));
    if (nMarker < 0)
        nMarker = strTemplate.indexOf(QLatin1String(kBareMarker));
    return nMarker < 0 ? strTemplate : strTemplate.left(nMarker);
}

QString CHyperLink::BuildOpenCommand(const QString& strTemplate, const QString& strAddress)
{
    return CommandBeforeMarker(strTemplate) + QLatin1Char(' ') + strAddress;
}

QString CHyperLink::OpenErrorText(UINT nCode)
{
    QString strText = QString::fromLatin1(kUnknownError).arg(int(nCode));
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.nCode == nCode) {
            strText = QString::fromLatin1(entry.pszText);
            break;
        }
    }
    return QString::fromLatin1(kErrorPrefix) + strText;
}
