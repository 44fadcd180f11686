/*
 * Keeps a tree of visited pages in step with the history. Refresh empties the tree and fills it
 * again from CHistory; it runs when the bar is shown, at each change of the search text and,
 * through a timer, after the history reports a change. Deleting goes the other way: the history
 * first, then the matching rows by hand, so the list follows without a refill. Entry rows carry
 * their address under kUrlRole and day headings carry none, which is how the key, menu and
 * activation code tells them apart. Without a history the tree stays empty.
 */
#include "frame/HistoryBar.h"

#include <QApplication>
#include <algorithm>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "browser/History.h"
#include "browser/HistoryDays.h"
#include "res/StringTable.h"

CHistoryBar::CHistoryBar(CHistory* pHistory, QWidget* pParent)
    : QDockWidget(ResourceString(IDS_HISTORY_TITLE), pParent), m_pHistory(pHistory)
{
    setObjectName(QStringLiteral("HistoryBar"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* pContent = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pContent);
    pLayout->setContentsMargins(2, 2, 2, 2);
    m_pSearch = new QLineEdit(pContent);
    m_pSearch->setPlaceholderText(ResourceString(IDS_HISTORY_SEARCH));
    m_pSearch->setClearButtonEnabled(true);
    m_pSearch->setAccessibleName(ResourceString(IDS_HISTORY_SEARCH));
    m_pTree = new QTreeWidget(pContent);
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setWordWrap(true);
    m_pTree->setTextElideMode(Qt::ElideRight);
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pTree->setAccessibleName(ResourceString(IDS_HISTORY_TITLE));
    pLayout->addWidget(m_pSearch);
    pLayout->addWidget(m_pTree);
    setWidget(pContent);
    setFocusProxy(m_pSearch);
    m_pageIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // Both widgets would handle these keys themselves, so the bar looks at their events first.
    m_pSearch->installEventFilter(this);
    m_pTree->installEventFilter(this);

    connect(m_pSearch, &QLineEdit::textChanged, this, &CHistoryBar::Refresh);
    connect(m_pTree, &QTreeWidget::itemActivated, this, &CHistoryBar::OnActivated);
    connect(m_pTree, &QWidget::customContextMenuRequested, this, &CHistoryBar::ShowMenu);
    // Each start begins the wait anew: changes at 0, 200 and 400 ms give one refresh, at 900 ms.
    m_changed.setSingleShot(true);
    m_changed.setInterval(kFollowMs);
    connect(&m_changed, &QTimer::timeout, this, &CHistoryBar::Refresh);
    if (m_pHistory)
        connect(m_pHistory, &CHistory::Changed, this, [this] {
            // A hidden bar can skip the change, since showEvent refreshes.
            if (isVisible())
                m_changed.start();
        });
}

void CHistoryBar::Toggle()
{
    if (isVisible()) {
        hide();
        return;
    }
    show();
    raise();
    m_pSearch->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, the next key typed replaces the filter.
    m_pSearch->selectAll();
}

void CHistoryBar::showEvent(QShowEvent* pEvent)
{
    QDockWidget::showEvent(pEvent);
    Refresh();
}

// Down from the search field goes into the list; Delete in the list deletes the entry;
// Esc in the field empties it, then closes the bar.
bool CHistoryBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
        return QDockWidget::eventFilter(pWatched, pEvent);
    const auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (pWatched == m_pSearch && (pKey->key() == Qt::Key_Down || pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter)) {
        // Top-level rows are day headings; the first match is the first child of the first one.
        QTreeWidgetItem* pFirst = m_pTree->topLevelItem(0);
        if (pFirst && pFirst->childCount() > 0) {
            m_pTree->setFocus(Qt::TabFocusReason);
            m_pTree->setCurrentItem(pFirst->child(0));
            if (pKey->key() != Qt::Key_Down)
                OnActivated(pFirst->child(0));
        }
        return true;
    }
    if (pWatched == m_pSearch && pKey->key() == Qt::Key_Escape) {
        if (m_pSearch->text().isEmpty())
            hide();
        else
            m_pSearch->clear();
        return true;
    }
    // On a day heading the address is empty, and Delete passes on to the tree.
    if (pWatched == m_pTree && pKey->key() == Qt::Key_Delete && !CurrentUrl().isEmpty()) {
        DeleteCurrent();
        return true;
    }
    return QDockWidget::eventFilter(pWatched, pEvent);
}

void CHistoryBar::Refresh()
{
    // This refill covers a change still waiting on the timer.
    m_changed.stop();
    // Taken before clear, which destroys the items; the address is what finds the same page in the
    // new rows.
    const QString strUrlBefore = CurrentUrl();
    m_pTree->clear();
    if (!m_pHistory) {
        emit Refreshed();
        return;
    }
    const QList<CHistoryEntry> entries = m_pHistory->Entries(m_pSearch->text(), kMaxShown);
    // Rows of one line each are laid out by the first one's height; excerpts need more.
    m_pTree->setUniformRowHeights(std::none_of(entries.cbegin(), entries.cend(),
                                               [](const CHistoryEntry& entry) { return !entry.strExcerpt.isEmpty(); }));
    m_pTree->setUpdatesEnabled(false);
    // Read once, so all rows are grouped against the same day even when midnight passes meanwhile.
    const QDate today = QDate::currentDate();
    QTreeWidgetItem* pGroup = nullptr;
    HistoryDay groupDay = HistoryDay::Today;
    QTreeWidgetItem* pCurrent = nullptr;
    for (const CHistoryEntry& entry : entries) {
        const HistoryDay day = HistoryDayOf(entry.lastVisit.date(), today);
        // A heading is made wherever the day differs from the row before, so entries must arrive
        // in date order; a day that came back later would get a second heading.
        if (!pGroup || day != groupDay) {
            pGroup = new QTreeWidgetItem(m_pTree, {HistoryDayName(day)});
            pGroup->setFlags(Qt::ItemIsEnabled);
            pGroup->setExpanded(true);
            groupDay = day;
        }
        QTreeWidgetItem* pItem = AddEntry(pGroup, entry);
        if (entry.strUrl == strUrlBefore)
            pCurrent = pItem;
    }
    if (pCurrent)
        m_pTree->setCurrentItem(pCurrent);
    m_pTree->setUpdatesEnabled(true);
    emit Refreshed();
}

QTreeWidgetItem* CHistoryBar::AddEntry(QTreeWidgetItem* pGroup, const CHistoryEntry& entry)
{
    const QString strTitle = entry.strTitle.trimmed().isEmpty() ? entry.strUrl : entry.strTitle;
    const QString strText = entry.strExcerpt.isEmpty() ? strTitle : strTitle + QLatin1Char('\n') + entry.strExcerpt;
    auto* pItem = new QTreeWidgetItem(pGroup, {strText});
    QPixmap icon;
    // Missing bytes, or bytes that do not decode as PNG, fall back to the plain page icon.
    if (entry.icon.isEmpty() || !icon.loadFromData(entry.icon, "PNG"))
        pItem->setIcon(0, m_pageIcon);
    else
        pItem->setIcon(0, QIcon(icon));
    pItem->setToolTip(0, entry.strUrl);
    pItem->setData(0, kUrlRole, entry.strUrl);
    return pItem;
}

QString CHistoryBar::CurrentUrl() const
{
    const QTreeWidgetItem* pItem = m_pTree->currentItem();
    // Empty both without a current row and on a day heading, whose role holds nothing.
    return pItem ? pItem->data(0, kUrlRole).toString() : QString();
}

void CHistoryBar::OnActivated(QTreeWidgetItem* pItem)
{
    const QString strUrl = pItem ? pItem->data(0, kUrlRole).toString() : QString();
    if (!strUrl.isEmpty())
        emit OpenAddress(strUrl);
}

void CHistoryBar::ShowMenu(const QPoint& pos)
{
    // The actions work on the current row, so the row under the pointer becomes it first.
    if (QTreeWidgetItem* pItem = m_pTree->itemAt(pos))
        m_pTree->setCurrentItem(pItem);
    const bool bEntry = !CurrentUrl().isEmpty();
    QMenu menu(this);
    menu.addAction(ResourceString(IDS_HISTORY_DELETE), this, &CHistoryBar::DeleteCurrent)->setEnabled(bEntry);
    menu.addAction(ResourceString(IDS_HISTORY_DELETE_SITE), this, &CHistoryBar::DeleteCurrentSite)->setEnabled(bEntry);
    menu.addSeparator();
    menu.addAction(ResourceString(IDS_HISTORY_CLEAR), this, &CHistoryBar::ClearAll)->setEnabled(m_pTree->topLevelItemCount() > 0);
    // The menu key asks for the menu where the current item is.
    const QRect rcItem = m_pTree->visualItemRect(m_pTree->currentItem());
    const QPoint ptAt = m_pTree->viewport()->rect().contains(pos) ? pos : rcItem.bottomLeft();
    // exec runs an event loop, so Refresh may rebuild the rows while the menu is open. The actions
    // read the current row only when chosen, and Refresh makes the same address current again
    // where it is still listed.
    menu.exec(m_pTree->viewport()->mapToGlobal(ptAt));
}

void CHistoryBar::DeleteCurrent()
{
    const QString strUrl = CurrentUrl();
    if (strUrl.isEmpty() || !m_pHistory)
        return;
    m_pHistory->Delete(strUrl);
    // A Changed signal only starts the timer, so the current item is still there after Delete; its
    // heading must be fetched before the item goes.
    QTreeWidgetItem* pGroup = m_pTree->currentItem()->parent();
    delete m_pTree->currentItem();
    if (pGroup && pGroup->childCount() == 0)
        delete pGroup;
}

void CHistoryBar::DeleteCurrentSite()
{
    const QString strCurrent = CurrentUrl();
    const QString strHost = QUrl(strCurrent).host();
    if (!m_pHistory || strCurrent.isEmpty())
        return;
    // A page without a host (a file) is a site of its own.
    if (strHost.isEmpty())
        m_pHistory->Delete(strCurrent);
    else
        m_pHistory->DeleteHost(strHost);
    // Backwards, because deleting an item takes it out of the tree and moves the later ones up.
    for (int g = m_pTree->topLevelItemCount() - 1; g >= 0; --g) {
        QTreeWidgetItem* pGroup = m_pTree->topLevelItem(g);
        for (int i = pGroup->childCount() - 1; i >= 0; --i) {
            const QUrl url(pGroup->child(i)->data(0, kUrlRole).toString());
            // Hosts must match whole, so rows of a subdomain stay in the list.
            if (strHost.isEmpty() ? url.toString() == strCurrent : url.host().compare(strHost, Qt::CaseInsensitive) == 0)
                delete pGroup->child(i);
        }
        if (pGroup->childCount() == 0)
            delete pGroup;
    }
}

void CHistoryBar::ClearAll()
{
    if (!m_pHistory)
        return;
    // No is the default button, so a stray Enter deletes nothing.
    const auto answer = QMessageBox::question(this, ResourceString(IDS_HISTORY_CLEAR), ResourceString(IDS_HISTORY_CLEAR_ASK),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // The whole history goes, not just the rows that match the search.
    m_pHistory->Clear();
    m_pTree->clear();
}
