// A toolbar of command buttons built from a toolbar resource: one button per command,
// each showing the command's shared action state, with images cut from bitmaps, text
// labels and drop-down buttons whose arrow is reported apart from their face.
#pragma once

#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QToolBar>

#include "platform/bars/BarStyle.h"
#include "res/Resource.h"

class QToolButton;
class CImageList;
class CMDIFrameWnd;
class CToolBarButton;

class CToolBar : public QToolBar {
    Q_OBJECT
public:
    CToolBar();
    ~CToolBar() override;

    // Makes the bar a child of pParentWnd; the buttons take their actions from its
    // command table. False when the bar cannot be made.
    bool CreateEx(CMDIFrameWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle,
                  const QMargins& rcBorders, UINT nID);
    // One entry per command number of toolbar resource nIDResource, a separator for 0.
    bool LoadToolBar(UINT nIDResource);

    DWORD GetBarStyle() const { return m_dwStyle; }

    int GetCount() const { return int(m_entries.size()); }
    UINT GetItemID(int nIndex) const;
    // The index of the entry with command nID, or -1.
    int CommandToIndex(UINT nID) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    bool SetButtonText(int nIndex, const QString& strText);
    QString GetButtonText(int nIndex) const;
    // The entry's rectangle in the bar's own coordinates, as the bar lays it out now.
    QRect GetItemRect(int nIndex) const;
    // The rectangle of the button with command nID in the bar's coordinates; empty when
    // the bar has no such button.
    QRect GetRect(UINT nID) const;
    // The button widget of entry nIndex; null for a separator.
    QToolButton* GetButton(int nIndex) const;
    // The keyboard's way along the bar: the focus to its first enabled button (false
    // when there is none), and from pFrom on by a key (Left, Right with wrap-around,
    // Home, End).
    bool FocusFirstButton();
    void FocusButtonFrom(QToolButton* pFrom, int nKey);

    // Every button sizeButton, images sizeImage.
    void SetSizes(const QSize& sizeButton, const QSize& sizeImage);
    // Limits a button's width while the bar lays out buttons of their own size.
    bool SetButtonWidth(int cxMin, int cxMax);
    DWORD SetExtendedStyle(DWORD dwExStyle);
    // The image list gives image i to the i-th button that is not a separator.
    void SetImageList(const CImageList& images);
    void SetHotImageList(const CImageList& images);

    // The edges the bar may dock at (CBRS_ALIGN_ bits) and, floating, where it goes.
    void EnableDocking(DWORD dwDockStyle);
    void FloatAt(const QPoint& ptScreen);

signals:
    // The arrow of drop-down button nID was pressed; the handler may run a menu.
    void DropDown(UINT nID);

private:
    friend class CToolBarButton;
    struct Entry {
        UINT nID = 0;
        UINT nStyle = TBSTYLE_BUTTON;
        QAction* pAction = nullptr;   // the bar's own action that holds the entry's widget
        CToolBarButton* pButton = nullptr;
    };

    void ApplyImages();
    void LayoutButtons();
    void ShowFlyBy(UINT nID, bool bEnter);

    CMDIFrameWnd* m_pFrame = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwCtrlStyle = 0;
    DWORD m_dwExStyle = 0;
    int m_cxMin = 0;
    int m_cxMax = 0;
    QSize m_sizeButton;
    QList<Entry> m_entries;
    QList<QPixmap> m_normalImages;
    QList<QPixmap> m_hotImages;
};
