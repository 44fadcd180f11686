// The Favorites popup of the menu bar, made from the user's Favorites folder: one item
// per shortcut, one submenu per subfolder that holds shortcuts, each item with command
// 3584 plus its entry index. While Lumo runs, the popup follows the folder: a shortcut
// added, renamed or removed shows after a rebuild by the same rules, at most once a
// second and never while the popup is open.
#pragma once

#include <QByteArrayList>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "text/WinTypes.h"

class QAction;
class QMenu;
class CCommandManager;
struct CFavoritesLevel;

class CFavoritesMenu : public QObject {
    Q_OBJECT
public:
    // The items' commands are pCommands' actions; the addresses go to *pURLs.
    CFavoritesMenu(CCommandManager* pCommands, QStringList* pURLs, QObject* pParent = nullptr);
    ~CFavoritesMenu() override;

    // Adds the shortcuts of the tree at strPath to pMenu, numbered from nFirst; returns
    // the next free entry index.
    int Build(const QString& strPath, int nFirst, QMenu* pMenu);

    // Fills pPopup (already empty) from the folder at strPath, and keeps it in step with
    // the folder from now on. An empty path leaves the popup empty and watches nothing.
    void Follow(QMenu* pPopup, const QString& strPath);

    // How long a change waits before the rebuild, nSinceLastBuild milliseconds after the
    // last one, so that rebuilds are at least a second apart.
    static int RebuildDelay(qint64 nSinceLastBuild);

    // The folders whose changes cause a rebuild. While the Favorites folder is missing,
    // the nearest folder above it that is there, so that its making is noticed.
    QStringList WatchedFolders() const;
    // The folder the popup follows.
    QString Path() const { return m_strPath; }
    // strPath itself when it is a folder, else the nearest folder above it; empty when
    // none is.
    static QString NearestFolder(const QString& strPath);

signals:
    // After every rebuild that a change of the folder caused.
    void Rebuilt();
    // A rebuild fell due while the popup was open; it follows once the popup closes.
    void RebuildPostponed();

private:
    // pLevel lies within pTree, which the submenus keep until they have been filled.
    void Fill(QMenu* pMenu, const std::shared_ptr<const CFavoritesLevel>& pTree, const CFavoritesLevel& level);
    QAction* ItemAction(QMenu* pMenu, const QString& strText, int nIndex);
    static void ShowWholeName(QAction* pAction, const QString& strText);
    void Empty();
    void WatchFolders();
    void OnFolderChanged();
    void OnRebuildDue();
    void Rebuild();

    CCommandManager* m_pCommands;
    QStringList* m_pURLs;
    QPointer<QMenu> m_pPopup;
    QString m_strPath;
    QByteArrayList m_folders;  // listed by the builds since the last Follow or rebuild
    QFileSystemWatcher m_watcher;
    QTimer m_rebuildTimer;
    QElapsedTimer m_sinceBuild;
    bool m_bPending = false;
};
