// The order and the numbers of the Favorites menu, worked out from a listed folder tree:
// which entries are shortcuts, how a level sorts them, which subfolders get a submenu,
// and which entry index each shortcut takes. No widgets; the menu is made from the
// result (FavoritesMenu).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/files/FolderTree.h"

// One level of the menu, in menu order: its submenus first, then its shortcuts.
struct CFavoritesLevel {
    struct Item {
        QString strText;
        int nIndex;  // into the address list, and the command number less 3584
    };
    struct Submenu {
        QString strText;
        std::unique_ptr<CFavoritesLevel> pLevel;
    };
    std::vector<Submenu> submenus;
    std::vector<Item> items;
};

// The address of a shortcut of pFolder; the empty address when the file cannot be read
// or holds none (its item is made all the same).
using ShortcutReader = std::function<QString(const CFolderNode& folder, const CFolderEntry& entry)>;

// An entry that becomes a menu item: neither directory nor hidden nor system, and a name
// that ends in ".url" exactly (letter case counts).
bool IsFavoriteShortcut(const CFolderEntry& entry);

// The entries of one listed folder that the ordering reads as shortcuts, in listing
// order: what can be read ahead while the walk lists on.
std::vector<const CFolderEntry*> ShortcutEntries(const CFolderNode& folder);

// The one comparison of names for both passes: the Chinese collation, which sorts
// Chinese names by their reading, without regard to letter case. 0 for names that it
// holds equal.
int CompareFavoriteNames(const QString& strLeft, const QString& strRight);

// Fills *pLevel from pFolder (null: a folder that could not be listed) and returns the
// next free entry index: nFirst plus the shortcuts of the whole subtree. The shortcuts of
// this folder take nFirst on, in menu order, then each subfolder's subtree in listing
// order; their addresses go to the same positions of *pURLs. A shortcut that sorts equal
// to one already placed goes after it, and a subfolder gets a submenu only when its
// subtree added a shortcut.
int OrderFavorites(const CFolderNode* pFolder, int nFirst, QStringList* pURLs, const ShortcutReader& read,
                   CFavoritesLevel* pLevel);
