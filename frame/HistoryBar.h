// The history bar, docked at the left of the main window: the visited pages grouped by
// day (today, yesterday, this week, earlier), newest first, each with its icon and title
// and its address in the tooltip; a search field that filters while the user types
// (titles, addresses and the pages' own words). Activating an entry opens it in a new
// window; its menu deletes one entry, a whole site, or (after asking) everything.
#pragma once

#include <QDockWidget>
#include <QIcon>
#include <QTimer>

class CHistory;
struct CHistoryEntry;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CHistoryBar : public QDockWidget {
    Q_OBJECT
public:
    CHistoryBar(CHistory* pHistory, QWidget* pParent);

    // Shows the bar with the focus in its search field, or hides it.
    void Toggle();

    QLineEdit* SearchField() const { return m_pSearch; }
    QTreeWidget* Entries() const { return m_pTree; }
    // The role of an entry's item that holds its address.
    static constexpr int kUrlRole = Qt::UserRole + 1;

    // The list anew from the history, for the search field's text.
    void Refresh();

signals:
    // The user asked for the page at strUrl.
    void OpenAddress(const QString& strUrl);
    // The list shows what the history held at that moment.
    void Refreshed();

protected:
    void showEvent(QShowEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnActivated(QTreeWidgetItem* pItem);
    void ShowMenu(const QPoint& pos);
    void DeleteCurrent();
    void DeleteCurrentSite();
    void ClearAll();
    QString CurrentUrl() const;
    QTreeWidgetItem* AddEntry(QTreeWidgetItem* pGroup, const CHistoryEntry& entry);

    CHistory* m_pHistory;
    QLineEdit* m_pSearch = nullptr;
    QTreeWidget* m_pTree = nullptr;
    // Batches come often while pages load; the list follows them at this pace.
    QTimer m_changed;
    QIcon m_pageIcon;
    // The list shows this many of the newest matches; more would only cost each keystroke.
    static constexpr int kMaxShown = 200;
    static constexpr int kFollowMs = 500;
};
