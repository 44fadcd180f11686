// A folder and everything below it, listed the way the platform's folder listing
// reports it: each entry's name and its directory, hidden and system attributes, in the
// order the file system gives them. On Linux, hidden is a name that starts with a dot
// and system is anything that is neither a regular file nor a directory (FIFOs, sockets,
// devices, links that lead nowhere); such entries are listed but never opened.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "text/WinTypes.h"

constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;

struct CFolderNode;

struct CFolderEntry {
    QByteArray name;   // the name's bytes, as the file system holds them
    QString strName;   // the name as text, UTF-8 or GBK decoded
    DWORD dwAttributes = 0;
    // The listing of a directory entry; null for files, for "." and "..", for a folder
    // that cannot be read, and for one that is already being listed further up the path.
    std::unique_ptr<CFolderNode> pFolder;
};

struct CFolderNode {
    QByteArray path;  // without a trailing slash, unless it is the root
    std::vector<CFolderEntry> entries;

    // The path of one of this folder's entries.
    QByteArray EntryPath(const CFolderEntry& entry) const;
};

class CFolderTree {
public:
    // Lists the folder at path and, depth first, every folder below it; links to files
    // and folders are followed, but never into a folder that is being listed further up
    // the path, and a folder listed already is listed again through links a limited
    // number of times in all. Null when path is empty or cannot be listed. pFolders,
    // when given, receives the path of every folder listed. onListed, when given, is
    // called for each folder once its own entries are listed, before the walk goes down
    // into it; the folder and its entries stay where they are in the tree returned.
    static std::unique_ptr<CFolderNode> List(const QByteArray& path, QByteArrayList* pFolders = nullptr,
                                             const std::function<void(const CFolderNode&)>& onListed = {});
};
