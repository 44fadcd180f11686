// The "下载" bar, docked in the main window: one row per download of the list, the
// newest at the top, with what can be done with it now: cancel while it runs, open it
// or show it in its folder once done, take it up again when it failed.
#pragma once

#include <QDockWidget>
#include <QList>

class QPushButton;
class QVBoxLayout;
class CDownloadList;
class CDownloadRow;

class CDownloadBar : public QDockWidget {
    Q_OBJECT
public:
    CDownloadBar(CDownloadList* pList, QWidget* pParent);

    // The row widgets, in the list's order.
    const QList<CDownloadRow*>& RowWidgets() const { return m_rows; }
    CDownloadList* List() const { return m_pList; }

private:
    void Rebuild();
    void OnRowAdded(int nRow);
    void OnRowChanged(int nRow);
    void Open(int nRow);
    void ShowInFolder(int nRow);

    CDownloadList* m_pList;
    QVBoxLayout* m_pRowsLayout;
    QPushButton* m_pClear;
    QList<CDownloadRow*> m_rows;
};
