// The window of the tab strip: a tab bar whose tabs all take one size that the strip
// sets from outside, drawn as push buttons in a single row with their labels on the
// left, and whose resize and double-click go to the strip object.
#pragma once

#include <QElapsedTimer>
#include <QTabBar>
#include <QTimer>

#include "platform/framework/WindowStyle.h"

class QStylePainter;
class CLumoView;
class CWindowTabCtrl;

class CTabStripBar : public QTabBar {
    Q_OBJECT
public:
    // dwStyle carries the tab-control bits (buttons, fixed width, label left);
    // createdSize is the size the strip was created with, which is all a band that asks
    // for a preferred size is told.
    CTabStripBar(CWindowTabCtrl* pOwner, DWORD dwStyle, const QSize& createdSize, QWidget* pParent);

    // Each tab stands for one browser view; these are the only ways to change the tabs,
    // so a tab never carries anything but its view.
    int InsertTab(int nIndex, const QString& strText, CLumoView* pView);
    void SetTab(int nIndex, const QString& strText, CLumoView* pView);
    void RemoveTab(int nIndex);
    CLumoView* ViewAt(int nIndex) const;

    void SetTabSize(const QSize& size);

    QSize sizeHint() const override { return m_createdSize; }
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    // A tab's tooltip is made when asked for, so it always tells the window's page now.
    bool event(QEvent* pEvent) override;
    QSize tabSizeHint(int nIndex) const override;
    QSize minimumTabSizeHint(int nIndex) const override { return tabSizeHint(nIndex); }
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    // A middle click on a tab closes its window, as in other browsers.
    void mousePressEvent(QMouseEvent* pEvent) override;
    // Enter takes the keyboard on to the selected tab's page.
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    using QTabBar::addTab;
    using QTabBar::insertTab;
    using QTabBar::removeTab;
    using QTabBar::setTabData;
    using QTabBar::setTabText;
    using QTabBar::tabData;

    void PaintButtonTab(QStylePainter& painter, int nIndex) const;
    // False when the tab has nothing to show there (no icon, not loading).
    bool PaintTabIcon(QPainter& painter, int nIndex, const QRect& iconRect) const;
    bool IsTabLoading(int nIndex) const;

    static constexpr int kIconSize = 16;
    static constexpr int kIconGap = 4;
    static constexpr int kSpinFrameMs = 80;
    static constexpr int kSpinPeriodMs = 1000;

    CWindowTabCtrl* m_pOwner;
    DWORD m_dwStyle;
    QSize m_createdSize;
    QSize m_tabSize;
    int m_nMiddlePressed = -1;
    // Mutable: painting decides whether the loading arc needs to go on turning.
    mutable QTimer m_spinTimer;
    QElapsedTimer m_spinClock;
};
