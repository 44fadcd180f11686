#include "frame/FavoritesMenu.h"

#include <QDir>
#include <QFileInfo>

#include <QAction>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QSet>
#include <algorithm>

#include "frame/FavoritesOrder.h"
#include "frame/MenuEntryText.h"
#include "platform/files/FolderTree.h"
#include "platform/files/ProfileReader.h"
#include "platform/framework/CommandManager.h"

namespace {

constexpr DWORD kShortcutBufferSize = 2048;
constexpr int kRebuildSpacing = 1000;

}  // namespace

CFavoritesMenu::CFavoritesMenu(CCommandManager* pCommands, QStringList* pURLs, QObject* pParent)
    : QObject(pParent), m_pCommands(pCommands), m_pURLs(pURLs)
{
    m_rebuildTimer.setSingleShot(true);
    // A coarse timer may fire a little early, and rebuilds are to be a second apart.
    m_rebuildTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_rebuildTimer, &QTimer::timeout, this, &CFavoritesMenu::OnRebuildDue);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CFavoritesMenu::OnFolderChanged);
}

CFavoritesMenu::~CFavoritesMenu() = default;

int CFavoritesMenu::Build(const QString& strPath, int nFirst, QMenu* pMenu)
{
    if (strPath.isEmpty() || !pMenu)
        return nFirst;
    // Each folder's shortcuts are read by helper threads while the walk lists on.
    CProfileReader reader(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), QString(), kShortcutBufferSize);
    QHash<const CFolderEntry*, size_t> slotOf;
    const auto readAhead = [&](const CFolderNode& folder) {
        for (const CFolderEntry* pEntry : ShortcutEntries(folder))
            slotOf.insert(pEntry, reader.Add(folder.EntryPath(*pEntry)));
    };
    const std::unique_ptr<CFolderNode> pTree = CFolderTree::List(QFile::encodeName(strPath), &m_folders, readAhead);
    const std::vector<QString> addresses = reader.Finish();
    const auto read = [&](const CFolderNode&, const CFolderEntry& entry) {
        const auto it = slotOf.constFind(&entry);
        return it == slotOf.cend() ? QString() : addresses[*it];
    };
    auto pLevel = std::make_shared<CFavoritesLevel>();
    const int nNext = OrderFavorites(pTree.get(), nFirst, m_pURLs, read, pLevel.get());
    Fill(pMenu, pLevel, *pLevel);
    return nNext;
}

// Qt scans a menu's whole list of actions for each one added, and once more for the
// position of the action it goes before. Filling from the last entry to the first, each
// in front of the one after it, keeps that second scan to one step, which counts in a
// folder of thousands of shortcuts.
//
// A submenu gets its entries when it first opens, from wherever it opens: numbers and
// addresses are settled by the build, so a tree of a thousand folders makes only the
// items of the folders looked at, and start-up does not pay for the rest.
void CFavoritesMenu::Fill(QMenu* pMenu, const std::shared_ptr<const CFavoritesLevel>& pTree,
                          const CFavoritesLevel& level)
{
    // A shortened entry carries its whole name in its tip; the other entries have none.
    pMenu->setToolTipsVisible(true);
    QAction* pBefore = nullptr;
    for (auto it = level.items.crbegin(); it != level.items.crend(); ++it) {
        QAction* pAction = ItemAction(pMenu, it->strText, it->nIndex);
        pMenu->insertAction(pBefore, pAction);
        pBefore = pAction;
    }
    for (auto it = level.submenus.crbegin(); it != level.submenus.crend(); ++it) {
        auto* pSubmenu = new QMenu(MenuEntryText(it->strText), pMenu);
        ShowWholeName(pSubmenu->menuAction(), it->strText);
        const CFavoritesLevel* pSubLevel = it->pLevel.get();
        // Connected before the command states are asked, so they are asked of the items.
        connect(
            pSubmenu, &QMenu::aboutToShow, this, [this, pSubmenu, pTree, pSubLevel] { Fill(pSubmenu, pTree, *pSubLevel); },
            Qt::SingleShotConnection);
        m_pCommands->WatchMenu(pSubmenu);
        pBefore = pMenu->insertMenu(pBefore, pSubmenu);
    }
}

// Entries up to the last Favorites command share the command's action, whose state the
// command route decides. Numbers beyond it belong to no Favorites handler and may belong
// to another command altogether, so those items are shown disabled and reach nothing.
QAction* CFavoritesMenu::ItemAction(QMenu* pMenu, const QString& strText, int nIndex)
{
    const qint64 nID = qint64(ID_FAVORITES_FIRST) + nIndex;
    QAction* pAction = nullptr;
    if (nID <= qint64(ID_FAVORITES_LAST)) {
        pAction = m_pCommands->Action(UINT(nID));
    } else {
        pAction = new QAction(pMenu);
        pAction->setEnabled(false);
    }
    pAction->setText(MenuEntryText(strText));
    ShowWholeName(pAction, strText);
    return pAction;
}

// The entry's tip and status text name the whole shortcut when the entry shows only part
// of it. The actions are the commands' own and outlive a rebuild, so an entry that fits
// clears what an earlier, longer name left there.
void CFavoritesMenu::ShowWholeName(QAction* pAction, const QString& strText)
{
    const bool bShortened = MenuEntryText(strText) != strText;
    pAction->setToolTip(bShortened ? MenuEntryTip(strText) : QString());
    pAction->setStatusTip(bShortened ? strText : QString());
}

void CFavoritesMenu::Follow(QMenu* pPopup, const QString& strPath)
{
    if (m_pPopup)
        disconnect(m_pPopup, nullptr, this, nullptr);
    m_pPopup = pPopup;
    m_strPath = strPath;
    if (m_pPopup) {
        // A change seen while the popup was open is rebuilt once it has closed.
        connect(m_pPopup, &QMenu::aboutToHide, this, [this] {
            if (m_bPending && !m_rebuildTimer.isActive())
                m_rebuildTimer.start(RebuildDelay(m_sinceBuild.elapsed()));
        });
    }
    m_folders.clear();
    Build(m_strPath, 0, m_pPopup);
    WatchFolders();
    m_sinceBuild.start();
}

int CFavoritesMenu::RebuildDelay(qint64 nSinceLastBuild)
{
    if (nSinceLastBuild < 0 || nSinceLastBuild >= kRebuildSpacing)
        return 0;
    return kRebuildSpacing - int(nSinceLastBuild);
}

QStringList CFavoritesMenu::WatchedFolders() const
{
    return m_watcher.directories();
}

QString CFavoritesMenu::NearestFolder(const QString& strPath)
{
    if (strPath.isEmpty())
        return QString();
    QFileInfo info(QDir::cleanPath(QDir(strPath).absolutePath()));
    while (!info.isDir()) {
        const QString strParent = info.absolutePath();
        if (strParent == info.absoluteFilePath())
            return QString();
        info = QFileInfo(strParent);
    }
    return info.absoluteFilePath();
}

void CFavoritesMenu::WatchFolders()
{
    QSet<QString> wanted;
    for (const QByteArray& folder : std::as_const(m_folders))
        wanted.insert(QFile::decodeName(folder));
    if (!m_strPath.isEmpty() && !QFileInfo(m_strPath).isDir()) {
        if (const QString strAbove = NearestFolder(m_strPath); !strAbove.isEmpty())
            wanted.insert(strAbove);
    }
    QStringList stale;
    for (const QString& strFolder : m_watcher.directories()) {
        if (!wanted.remove(strFolder))
            stale.append(strFolder);
    }
    if (!stale.isEmpty())
        m_watcher.removePaths(stale);
    if (!wanted.isEmpty())
        m_watcher.addPaths(QStringList(wanted.cbegin(), wanted.cend()));
}

void CFavoritesMenu::OnFolderChanged()
{
    m_bPending = true;
    if (!m_rebuildTimer.isActive())
        m_rebuildTimer.start(RebuildDelay(m_sinceBuild.elapsed()));
}

void CFavoritesMenu::OnRebuildDue()
{
    // The open popup stays as the user sees it; its closing asks again.
    if (!m_bPending || !m_pPopup)
        return;
    if (const int nDelay = RebuildDelay(m_sinceBuild.elapsed()); nDelay > 0) {
        m_rebuildTimer.start(nDelay);
        return;
    }
    if (m_pPopup->isVisible()) {
        emit RebuildPostponed();
        return;
    }
    Rebuild();
}

void CFavoritesMenu::Empty()
{
    const QList<QMenu*> submenus = m_pPopup->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    m_pPopup->clear();
    qDeleteAll(submenus);
}

void CFavoritesMenu::Rebuild()
{
    m_bPending = false;
    Empty();
    m_pURLs->clear();
    m_folders.clear();
    Build(m_strPath, 0, m_pPopup);
    WatchFolders();
    m_sinceBuild.restart();
    emit Rebuilt();
}
