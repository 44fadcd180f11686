#include "registry/StringList.h"

#include <cstring>

bool EndStringInBuffer(char* pszBuffer, DWORD dwSize, DWORD cbData)
{
    if (cbData > 0 && std::memchr(pszBuffer, '\0', cbData))
        return true;
    if (cbData < dwSize) {
        pszBuffer[cbData] = '\0';
        return true;
    }
    if (dwSize > 0)
        pszBuffer[0] = '\0';
    return false;
}

char** SplitStringList(const char* pszText, StringListAllocator pfnAllocate)
{
    const std::size_t nLength = std::strlen(pszText);
    std::size_t nItems = 0;
    for (std::size_t i = 0; i < nLength; ++i) {
        if (pszText[i] == ';')
            ++nItems;
    }
    if (nLength == 0 || pszText[nLength - 1] != ';')
        ++nItems;
    auto** ppszList = static_cast<char**>(pfnAllocate(nItems + 3, sizeof(char*)));
    if (!ppszList)
        return nullptr;
    const char* pszItem = pszText;
    for (std::size_t i = 0;; ++i) {
        const char* pszSemicolon = std::strchr(pszItem, ';');
        const std::size_t nItem = pszSemicolon ? std::size_t(pszSemicolon - pszItem) : std::strlen(pszItem);
        auto* pszCopy = static_cast<char*>(pfnAllocate(nItem + 3, 1));
        if (!pszCopy)
            break;
        std::memcpy(pszCopy, pszItem, nItem);
        ppszList[i] = pszCopy;
        if (!pszSemicolon || pszSemicolon[1] == '\0')
            break;
        pszItem = pszSemicolon + 1;
    }
    return ppszList;
}

void FreeSplitStringList(char** ppszList)
{
    if (!ppszList)
        return;
    for (char** ppszItem = ppszList; *ppszItem; ++ppszItem)
        std::free(*ppszItem);
    std::free(ppszList);
}
