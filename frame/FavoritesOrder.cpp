/*
 * Turns a listed folder tree into nested menu levels and, beside them, a flat address list in
 * which an item's number is its address's position. One recursive walk does both: a call numbers
 * its own shortcuts, hands the next free number to each subfolder in turn and takes back the one
 * after that subtree. Sorting a level's submenus comes last and touches no number.
 */
#include "frame/FavoritesOrder.h"

#include <QCollator>
#include <algorithm>

namespace {

constexpr QLatin1String kShortcutSuffix(".url");

const QCollator& NameCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool SortsBefore(const QString& strLeft, const QString& strRight)
{
    return CompareFavoriteNames(strLeft, strRight) < 0;
}

// Puts an address at its entry's own position, whatever the list held before.
void PlaceURL(QStringList* pURLs, int nIndex, const QString& strURL)
{
    // A list that is too short is padded with empty addresses first: with 2 entries and nIndex 5
    // it grows to 5 and the address lands at 5. In a longer list the insertion moves what stood at
    // nIndex and after it up by one.
    if (pURLs->size() < nIndex)
        pURLs->resize(nIndex);
    pURLs->insert(nIndex, strURL);
}

bool IsDotEntry(const CFolderEntry& entry)
{
    return entry.name == "." || entry.name == "..";
}

}  // namespace

bool IsFavoriteShortcut(const CFolderEntry& entry)
{
    constexpr DWORD kSkipped = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN;
    return !(entry.dwAttributes & kSkipped) && entry.name.endsWith(QByteArrayView(kShortcutSuffix.data(), 4));
}

int CompareFavoriteNames(const QString& strLeft, const QString& strRight)
{
    return NameCollator().compare(strLeft, strRight);
}

namespace {

// The subfolders that the ordering walks: listed directories other than "." and "..".
const CFolderNode* Subfolder(const CFolderEntry& entry)
{
    if (!(entry.dwAttributes & FILE_ATTRIBUTE_DIRECTORY) || IsDotEntry(entry))
        return nullptr;
    return entry.pFolder.get();
}

}  // namespace

std::vector<const CFolderEntry*> ShortcutEntries(const CFolderNode& folder)
{
    // The pointers lead into folder.entries and hold only while it stays unchanged; the menu's
    // build uses them as keys to find each address again.
    std::vector<const CFolderEntry*> entries;
    for (const CFolderEntry& entry : folder.entries) {
        if (IsFavoriteShortcut(entry))
            entries.push_back(&entry);
    }
    return entries;
}

int OrderFavorites(const CFolderNode* pFolder, int nFirst, QStringList* pURLs, const ShortcutReader& read,
                   CFavoritesLevel* pLevel)
{
    if (!pFolder)
        return nFirst;
    struct Shortcut {
        QString strName;
        QString strURL;
    };
    std::vector<Shortcut> shortcuts;
    for (const CFolderEntry& entry : pFolder->entries) {
        if (!IsFavoriteShortcut(entry))
            continue;
        // Read before the sort, so that each address moves with its name.
        shortcuts.push_back({entry.strName.chopped(kShortcutSuffix.size()), read(*pFolder, entry)});
    }
    // Placing each name after every name that sorts before it or equal to it is a
    // stable sort of the listing.
    std::stable_sort(shortcuts.begin(), shortcuts.end(),
                     [](const Shortcut& a, const Shortcut& b) { return SortsBefore(a.strName, b.strName); });
    int nNext = nFirst;
    for (Shortcut& shortcut : shortcuts) {
        PlaceURL(pURLs, nNext, shortcut.strURL);
        pLevel->items.push_back({std::move(shortcut.strName), nNext});
        ++nNext;
    }
    // Listing order fixes the numbers here: after 2 shortcuts from 0, a subfolder b with 3 takes 2
    // to 4 and a, listed after it, takes 5, though the sort below shows a above b.
    for (const CFolderEntry& entry : pFolder->entries) {
        const CFolderNode* pSubfolder = Subfolder(entry);
        if (!pSubfolder)
            continue;
        auto pSubLevel = std::make_unique<CFavoritesLevel>();
        const int nAfter = OrderFavorites(pSubfolder, nNext, pURLs, read, pSubLevel.get());
        // An unchanged number means a subtree without shortcuts; its level is dropped.
        if (nAfter == nNext)
            continue;
        nNext = nAfter;
        pLevel->submenus.push_back({entry.strName, std::move(pSubLevel)});
    }
    std::stable_sort(pLevel->submenus.begin(), pLevel->submenus.end(),
                     [](const CFavoritesLevel::Submenu& a, const CFavoritesLevel::Submenu& b) {
                         return SortsBefore(a.strText, b.strText);
                     });
    return nNext;
}
