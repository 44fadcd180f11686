// The pure parts of reading strings through CRegistryKey: ending a string that was read
// into a fixed buffer, and splitting a semicolon-separated text into a list.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "registry/RegistryTypes.h"

// Ends the text that a query put into pszBuffer (dwSize bytes, of which cbData came
// from the store) inside the buffer. Stored strings usually carry their terminator; one
// stored without it gets one right after its bytes when there is room. A text that
// fills the whole buffer with no terminator would need dwSize + 1 bytes: it does not
// fit, so the buffer is emptied and the answer is false (the caller reports
// ERROR_MORE_DATA). A value that needs exactly dwSize bytes with its terminator fits.
bool EndStringInBuffer(char* pszBuffer, DWORD dwSize, DWORD cbData);

// calloc-shaped, so tests and the fuzzer can make any allocation fail.
using StringListAllocator = void* (*)(std::size_t nCount, std::size_t nSize);

// Splits a non-empty text at ";" into a new array of new strings, then at least three
// null entries. One trailing ";" adds no item; a leading one, or two in a row, give an
// empty item. If an allocation fails: null for the array; for an item, the list ends
// before it. Release with FreeSplitStringList (it uses free).
char** SplitStringList(const char* pszText, StringListAllocator pfnAllocate = std::calloc);
void FreeSplitStringList(char** ppszList);
