// The vocabulary of the registry store: handles, value types and result codes. The codes
// carry the numbers that callers of a registry expect (2 not found, 5 access denied,
// 234 more data ...), so code written against those contracts reads the same here.
#pragma once

#include "text/WinTypes.h"

struct RegistryHandle;  // an open key; defined by the store
using HKEY = RegistryHandle*;

// The roots that are always open. Each one is kept in a file of its own.
extern const HKEY HKEY_CLASSES_ROOT;
extern const HKEY HKEY_CURRENT_USER;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;           // no such key or value
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;           // the store's folder cannot be made
constexpr DWORD ERROR_ACCESS_DENIED = 5;            // file or folder not writable; root or
                                                    // key with subkeys not deletable
constexpr DWORD ERROR_INVALID_HANDLE = 6;           // not a handle the store gave out
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_DATA = 13;            // value or file larger than the store
                                                    // keeps (RegLimits)
constexpr DWORD ERROR_WRITE_FAULT = 29;             // writing the file failed midway
constexpr DWORD ERROR_SHARING_VIOLATION = 32;       // another writer held the lock too long
constexpr DWORD ERROR_INVALID_PARAMETER = 87;       // null data with a size, unstorable name
constexpr DWORD ERROR_BAD_PATHNAME = 161;           // empty, overlong or unstorable key name,
                                                    // or a key too deep
constexpr DWORD ERROR_MORE_DATA = 234;              // value larger than the buffer
constexpr DWORD ERROR_BADDB = 1009;                 // the root's file does not parse
constexpr DWORD ERROR_KEY_DELETED = 1018;           // the handle's key is gone
constexpr DWORD ERROR_NO_UNICODE_TRANSLATION = 1113;  // text not UTF-8, or not in the
                                                      // file's code page, or an edit
                                                      // that would not read back as made

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// How CreateKey found the key.
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
