#include "platform/files/FolderTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "text/Trace.h"
#include "text/ProfileText.h"

namespace {

// A directory's identity: the same folder reached through a link has the same pair.
using FolderId = std::pair<dev_t, ino_t>;

// Folders listed once more through links to them, beyond which no folder listed already
// is listed again. A tree without links never comes near it; folders linked to each
// other all round would otherwise be listed along every path through them, which grows
// beyond any time a start-up can take.
constexpr int kMostRelistings = 1000;

class CFolderWalk {
public:
    CFolderWalk(QByteArrayList* pFolders, const std::function<void(const CFolderNode&)>& onListed)
        : m_pFolders(pFolders), m_onListed(onListed)
    {
    }

    std::unique_ptr<CFolderNode> List(const QByteArray& path, FolderId id)
    {
        if (!m_listed.insert(id).second && ++m_nRelistings > kMostRelistings) {
            if (m_nRelistings == kMostRelistings + 1)
                AfxTrace("Folder walk: folders reached again through links are not listed again from %s on\n",
                         path.constData());
            return nullptr;
        }
        auto pNode = std::make_unique<CFolderNode>();
        pNode->path = path;
        std::vector<FolderId> ids;
        if (!ReadEntries(*pNode, &ids))
            return nullptr;
        if (m_pFolders)
            m_pFolders->append(path);
        if (m_onListed)
            m_onListed(*pNode);
        // The folder's own listing is closed before the walk goes down, so one folder
        // descriptor is open at a time however deep the tree.
        m_path.push_back(id);
        for (size_t i = 0; i < pNode->entries.size(); ++i) {
            CFolderEntry& entry = pNode->entries[i];
            if (!(entry.dwAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDotEntry(entry.name)
                || std::find(m_path.begin(), m_path.end(), ids[i]) != m_path.end())
                continue;
            entry.pFolder = List(pNode->EntryPath(entry), ids[i]);
        }
        m_path.pop_back();
        return pNode;
    }

    static bool IsDotEntry(const QByteArray& name) { return name == "." || name == ".."; }

private:
    // The entries of one folder, each with its attributes, and for directories their
    // identity at the same index of *pIds.
    static bool ReadEntries(CFolderNode& node, std::vector<FolderId>* pIds)
    {
        DIR* pDir = opendir(node.path.constData());
        if (!pDir)
            return false;
        const int nDirFd = dirfd(pDir);
        while (const dirent* pEntry = readdir(pDir)) {
            CFolderEntry entry;
            entry.name = QByteArray(pEntry->d_name);
            entry.strName = DecodeFileName(entry.name);
            FolderId id{0, 0};
            entry.dwAttributes = Attributes(nDirFd, *pEntry, &id);
            node.entries.push_back(std::move(entry));
            pIds->push_back(id);
        }
        closedir(pDir);
        return true;
    }

    static DWORD Attributes(int nDirFd, const dirent& entry, FolderId* pId)
    {
        DWORD dwAttributes = entry.d_name[0] == '.' ? FILE_ATTRIBUTE_HIDDEN : 0;
        // Regular files are the bulk of a tree, and the listing already knows them.
        if (entry.d_type == DT_REG)
            return dwAttributes;
        if (entry.d_type != DT_DIR && entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
            return dwAttributes | FILE_ATTRIBUTE_SYSTEM;
        // Links are followed; one that leads nowhere can be neither read nor listed.
        struct stat st;
        if (fstatat(nDirFd, entry.d_name, &st, 0) != 0)
            return dwAttributes | FILE_ATTRIBUTE_SYSTEM;
        if (S_ISDIR(st.st_mode)) {
            *pId = FolderId(st.st_dev, st.st_ino);
            return dwAttributes | FILE_ATTRIBUTE_DIRECTORY;
        }
        return S_ISREG(st.st_mode) ? dwAttributes : dwAttributes | FILE_ATTRIBUTE_SYSTEM;
    }

    QByteArrayList* m_pFolders;
    const std::function<void(const CFolderNode&)>& m_onListed;
    std::vector<FolderId> m_path;
    std::set<FolderId> m_listed;
    int m_nRelistings = 0;
};

}  // namespace

QByteArray CFolderNode::EntryPath(const CFolderEntry& entry) const
{
    if (path.endsWith('/'))
        return path + entry.name;
    return path + '/' + entry.name;
}

std::unique_ptr<CFolderNode> CFolderTree::List(const QByteArray& path, QByteArrayList* pFolders,
                                               const std::function<void(const CFolderNode&)>& onListed)
{
    struct stat st;
    if (path.isEmpty() || stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    CFolderWalk walk(pFolders, onListed);
    return walk.List(path, FolderId(st.st_dev, st.st_ino));
}
