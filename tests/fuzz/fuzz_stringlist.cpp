// ReadStringList's pure path: the bytes a query would put into its 2500-byte buffer,
// ended by EndStringInBuffer, split by SplitStringList. Checks the list against the
// text: items joined with ";" give the text back (less one trailing ";"), and the list
// ends with at least three null entries. Allocation failures are fuzzed too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "registry/RegistryKey.h"
#include "registry/StringList.h"

namespace {

thread_local int t_nAllocationsLeft = -1;

void* Allocate(std::size_t nCount, std::size_t nSize)
{
    if (t_nAllocationsLeft == 0)
        return nullptr;
    if (t_nAllocationsLeft > 0)
        --t_nAllocationsLeft;
    return std::calloc(nCount, nSize);
}

void Check(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The first byte picks which allocation fails (0: none), the rest is the value.
    if (nSize == 0)
        return 0;
    const int nFailAt = pData[0] % 8;
    ++pData;
    --nSize;

    char szBuffer[CRegistryKey::kStringListBufferSize];
    szBuffer[0] = '\0';
    if (nSize > sizeof szBuffer)
        return 0;  // the query fails with ERROR_MORE_DATA: no list
    std::memcpy(szBuffer, pData, nSize);
    if (!EndStringInBuffer(szBuffer, sizeof szBuffer, DWORD(nSize))) {
        Check(nSize == sizeof szBuffer && szBuffer[0] == '\0');
        return 0;
    }
    const std::string text(szBuffer);
    Check(text.size() < sizeof szBuffer);
    if (text.empty())
        return 0;

    t_nAllocationsLeft = nFailAt == 0 ? -1 : nFailAt - 1;
    char** ppszList = SplitStringList(szBuffer, Allocate);
    const bool bFailed = t_nAllocationsLeft == 0;
    t_nAllocationsLeft = -1;
    if (!ppszList) {
        Check(nFailAt == 1);
        return 0;
    }
    std::string joined;
    int nItems = 0;
    for (; ppszList[nItems]; ++nItems) {
        if (nItems > 0)
            joined += ';';
        joined += ppszList[nItems];
    }
    Check(!ppszList[nItems + 1] && !ppszList[nItems + 2]);
    std::string expected = text;
    if (!bFailed) {
        if (expected.back() == ';')
            expected.pop_back();
        Check(joined == expected);
    } else {
        Check(expected.compare(0, joined.size(), joined) == 0);
    }
    CRegistryKey::FreeStringList(ppszList);
    return 0;
}
