#include "platform/bars/ToolBar.h"

#include <QKeyEvent>

#include <QAction>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>

#include "platform/framework/CommandManager.h"
#include "text/FaultInjection.h"
#include "platform/bars/ImageList.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/bars/StatusBar.h"
#include "res/MenuResources.h"
#include "res/StringTable.h"

namespace {
// The stored strips paint their background magenta, which stands for "transparent".
constexpr DWORD kOwnStripMask = 0x00FF00FF;
}  // namespace

// One button of the bar. It follows its command's shared action for enabled state and
// tooltip, but keeps its own images and label: the same action also sits in the menus,
// which show no toolbar images. A drop-down button reports a press on its arrow to the
// bar instead of running a menu of its own, so the frame decides what drops.
class CToolBarButton : public QToolButton {
public:
    CToolBarButton(CToolBar* pBar, UINT nID, QAction* pCommand)
        : QToolButton(pBar), m_pBar(pBar), m_nID(nID), m_pCommand(pCommand)
    {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setFocusPolicy(Qt::NoFocus);
        if (m_pCommand) {
            connect(m_pCommand, &QAction::changed, this, [this] { FollowCommand(); });
            connect(this, &QToolButton::clicked, m_pCommand, [this] { m_pCommand->trigger(); });
        }
        FollowCommand();
    }

    void SetDropDown(bool bDropDown, bool bSeparateArrow)
    {
        m_bDropDown = bDropDown;
        setPopupMode(bDropDown && bSeparateArrow ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
        updateGeometry();
        update();
    }

    void SetImages(const QPixmap& normal, const QPixmap& hot)
    {
        QIcon icon;
        if (!normal.isNull())
            icon.addPixmap(normal, QIcon::Normal);
        if (!hot.isNull())
            icon.addPixmap(hot, QIcon::Active);
        setIcon(icon);
    }

    void FollowCommand()
    {
        if (!m_pCommand)
            return;
        setEnabled(m_pCommand->isEnabled());
        setToolTip(m_pBar->GetBarStyle() & CBRS_TOOLTIPS ? m_pCommand->toolTip() : QString());
    }

protected:
    // The buttons never take the focus from a click; the keyboard reaches them through
    // the frame's pane keys, then Left and Right go along the bar, Space or Enter press
    // a button and Down (or Alt+Down, F4) opens a drop-down button's menu.
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        const int nKey = pEvent->key();
        if (nKey == Qt::Key_Left || nKey == Qt::Key_Right || nKey == Qt::Key_Home || nKey == Qt::Key_End) {
            m_pBar->FocusButtonFrom(this, nKey);
            return;
        }
        if (m_bDropDown && (nKey == Qt::Key_Down || nKey == Qt::Key_F4)) {
            emit m_pBar->DropDown(m_nID);
            return;
        }
        if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
            click();
            return;
        }
        QToolButton::keyPressEvent(pEvent);
    }

    void mousePressEvent(QMouseEvent* pEvent) override
    {
        if (m_bDropDown && pEvent->button() == Qt::LeftButton && OnArrow(pEvent->position().toPoint())) {
            // The handler runs the menu's own loop; the arrow looks pressed meanwhile.
            m_bArrowDown = true;
            repaint();
            emit m_pBar->DropDown(m_nID);
            m_bArrowDown = false;
            update();
            pEvent->accept();
            return;
        }
        QToolButton::mousePressEvent(pEvent);
    }

    void initStyleOption(QStyleOptionToolButton* pOption) const override
    {
        QToolButton::initStyleOption(pOption);
        // The button with the keyboard's focus looks as under the mouse, so it can be seen.
        if (hasFocus())
            pOption->state |= QStyle::State_MouseOver | QStyle::State_HasFocus;
        if (m_bArrowDown && (pOption->subControls & QStyle::SC_ToolButtonMenu)) {
            pOption->activeSubControls |= QStyle::SC_ToolButtonMenu;
            pOption->state |= QStyle::State_Sunken;
        }
    }

    void enterEvent(QEnterEvent* pEvent) override
    {
        QToolButton::enterEvent(pEvent);
        m_pBar->ShowFlyBy(m_nID, true);
    }

    void leaveEvent(QEvent* pEvent) override
    {
        QToolButton::leaveEvent(pEvent);
        m_pBar->ShowFlyBy(m_nID, false);
    }

private:
    // Without a separate arrow the whole button is the arrow.
    bool OnArrow(const QPoint& pt) const
    {
        if (popupMode() != QToolButton::MenuButtonPopup)
            return true;
        QStyleOptionToolButton option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this).contains(pt);
    }

    CToolBar* m_pBar;
    UINT m_nID;
    QPointer<QAction> m_pCommand;
    bool m_bDropDown = false;
    bool m_bArrowDown = false;
};

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() = default;

bool CToolBar::CreateEx(CMDIFrameWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, const QMargins& rcBorders,
                        UINT nID)
{
    if (!pParentWnd || CFaultInjection::ShouldFail(FaultPoint::ToolBarCreate))
        return false;
    m_pFrame = pParentWnd;
    m_dwCtrlStyle = dwCtrlStyle;
    m_dwStyle = dwStyle;
    setParent(pParentWnd);
    setObjectName(QStringLiteral("ToolBar%1").arg(nID));
    setWindowTitle(ResourceString(nID).section(QLatin1Char('\n'), 0, 0));
    setContentsMargins(rcBorders);
    setMovable(dwStyle & CBRS_GRIPPER);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAllowedAreas(DockAreasFromStyle(dwStyle & CBRS_ALIGN_ANY));
    setFloatable(false);
    setVisible(dwStyle & WS_VISIBLE);
    return true;
}

bool CToolBar::LoadToolBar(UINT nIDResource)
{
    const ToolBarResource& layout = ToolBarLayout(nIDResource);
    if (!m_pFrame || layout.entries.empty() || CFaultInjection::ShouldFail(FaultPoint::ToolBarLoad))
        return false;
    for (const Entry& entry : std::as_const(m_entries))
        delete entry.pAction;
    m_entries.clear();
    for (UINT nID : layout.entries) {
        Entry entry;
        entry.nID = nID;
        if (nID == ID_SEPARATOR) {
            entry.nStyle = TBSTYLE_SEP;
            entry.pAction = addSeparator();
        } else {
            entry.pButton = new CToolBarButton(this, nID, m_pFrame->Commands()->Action(nID));
            entry.pButton->setAutoRaise(m_dwCtrlStyle & TBSTYLE_FLAT);
            entry.pAction = addWidget(entry.pButton);
        }
        m_entries.append(entry);
    }
    setIconSize(QSize(layout.cxButton, layout.cyButton));
    // The bar's own strip, under the toolbar's number, serves until image lists replace it.
    CImageList ownImages;
    ownImages.Create(nIDResource, layout.cxButton, 0, kOwnStripMask);
    SetImageList(ownImages);
    LayoutButtons();
    return true;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_entries.size() ? m_entries.at(nIndex).nID : 0;
}

int CToolBar::CommandToIndex(UINT nID) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).nID == nID && nID != ID_SEPARATOR)
            return i;
    }
    return -1;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_entries.size() ? m_entries.at(nIndex).nStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= m_entries.size() || !m_entries.at(nIndex).pButton)
        return;
    Entry& entry = m_entries[nIndex];
    entry.nStyle = nStyle;
    entry.pButton->SetDropDown(nStyle & TBSTYLE_DROPDOWN, m_dwExStyle & TBSTYLE_EX_DRAWDDARROWS);
    LayoutButtons();
}

bool CToolBar::SetButtonText(int nIndex, const QString& strText)
{
    if (nIndex < 0 || nIndex >= m_entries.size() || !m_entries.at(nIndex).pButton)
        return false;
    m_entries.at(nIndex).pButton->setText(strText);
    LayoutButtons();
    return true;
}

QString CToolBar::GetButtonText(int nIndex) const
{
    QToolButton* pButton = GetButton(nIndex);
    return pButton ? pButton->text() : QString();
}

QRect CToolBar::GetItemRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_entries.size())
        return QRect();
    if (QWidget* pWidget = widgetForAction(m_entries.at(nIndex).pAction))
        return pWidget->geometry();
    return QRect();
}

QRect CToolBar::GetRect(UINT nID) const
{
    return GetItemRect(CommandToIndex(nID));
}

bool CToolBar::FocusFirstButton()
{
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.pButton && entry.pButton->isEnabled() && entry.pButton->isVisible()) {
            entry.pButton->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void CToolBar::FocusButtonFrom(QToolButton* pFrom, int nKey)
{
    QList<QToolButton*> buttons;
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.pButton && entry.pButton->isEnabled() && entry.pButton->isVisible())
            buttons << entry.pButton;
    }
    if (buttons.isEmpty())
        return;
    const qsizetype nAt = buttons.indexOf(pFrom);
    qsizetype nTo = 0;
    if (nKey == Qt::Key_End)
        nTo = buttons.size() - 1;
    else if (nKey == Qt::Key_Right)
        nTo = nAt < 0 ? 0 : (nAt + 1) % buttons.size();
    else if (nKey == Qt::Key_Left)
        nTo = nAt <= 0 ? buttons.size() - 1 : nAt - 1;
    buttons.at(nTo)->setFocus(Qt::TabFocusReason);
}

QToolButton* CToolBar::GetButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_entries.size() ? m_entries.at(nIndex).pButton : nullptr;
}

void CToolBar::SetSizes(const QSize& sizeButton, const QSize& sizeImage)
{
    m_sizeButton = sizeButton;
    setIconSize(sizeImage);
    LayoutButtons();
}

bool CToolBar::SetButtonWidth(int cxMin, int cxMax)
{
    if (cxMin < 0 || cxMax < cxMin)
        return false;
    m_cxMin = cxMin;
    m_cxMax = cxMax;
    LayoutButtons();
    return true;
}

DWORD CToolBar::SetExtendedStyle(DWORD dwExStyle)
{
    const DWORD dwOld = m_dwExStyle;
    m_dwExStyle = dwExStyle;
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.pButton)
            entry.pButton->SetDropDown(entry.nStyle & TBSTYLE_DROPDOWN, dwExStyle & TBSTYLE_EX_DRAWDDARROWS);
    }
    LayoutButtons();
    return dwOld;
}

void CToolBar::SetImageList(const CImageList& images)
{
    m_normalImages.clear();
    for (int i = 0; i < images.GetImageCount(); ++i)
        m_normalImages.append(images.Image(i));
    ApplyImages();
}

void CToolBar::SetHotImageList(const CImageList& images)
{
    m_hotImages.clear();
    for (int i = 0; i < images.GetImageCount(); ++i)
        m_hotImages.append(images.Image(i));
    ApplyImages();
}

void CToolBar::EnableDocking(DWORD dwDockStyle)
{
    setAllowedAreas(DockAreasFromStyle(dwDockStyle));
    setFloatable(dwDockStyle & CBRS_ALIGN_ANY);
}

// Qt offers no call that floats a bar; a bar made a tool window of its frame is what a
// drag off the edge leaves behind.
void CToolBar::FloatAt(const QPoint& ptScreen)
{
    if (!isFloatable())
        return;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    adjustSize();
    move(ptScreen);
    show();
}

void CToolBar::ApplyImages()
{
    int nImage = 0;
    for (const Entry& entry : std::as_const(m_entries)) {
        if (!entry.pButton)
            continue;
        entry.pButton->SetImages(m_normalImages.value(nImage), m_hotImages.value(nImage));
        ++nImage;
    }
}

// A button is as wide as its image or label needs, within the width limits, until the
// bar is given one button size for all.
void CToolBar::LayoutButtons()
{
    for (const Entry& entry : std::as_const(m_entries)) {
        if (!entry.pButton)
            continue;
        QSize size = m_sizeButton;
        if (size.isEmpty()) {
            entry.pButton->setMinimumSize(0, 0);
            entry.pButton->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            size = entry.pButton->sizeHint();
            if (m_cxMax > 0)
                size.setWidth(qBound(m_cxMin, size.width(), m_cxMax));
        }
        entry.pButton->setFixedSize(size);
    }
}

void CToolBar::ShowFlyBy(UINT nID, bool bEnter)
{
    if (!(m_dwStyle & CBRS_FLYBY) || !m_pFrame)
        return;
    CStatusBar* pStatusBar = CStatusBar::FromFrame(m_pFrame);
    if (!pStatusBar)
        return;
    if (bEnter)
        pStatusBar->SetMessageText(CommandPrompt(ResourceString(nID)));
    else
        pStatusBar->ShowIdleMessage();
}
