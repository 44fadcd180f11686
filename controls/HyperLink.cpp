#include "controls/HyperLink.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include "controls/FitToText.h"
#include "platform/shell/ShellCodes.h"

namespace {
constexpr UINT kTipToolId = 1;
}  // namespace

CHyperLink::CHyperLink()
    : m_crNormal(RGB(0, 0, 238)), m_crVisited(RGB(85, 26, 139)), m_crHover(GetSysColor(COLOR_HIGHLIGHT))
{
}

CHyperLink::~CHyperLink() = default;

void CHyperLink::SetAddress(QString strAddress)
{
    m_strAddress = std::move(strAddress);
    if (!IsWindow())
        return;
    ResizeToText();
    m_tip.UpdateTipText(m_strAddress, Window(), kTipToolId);
}

void CHyperLink::SetStateColors(COLORREF crNormal, COLORREF crVisited, COLORREF crHover)
{
    m_crNormal = crNormal;
    m_crVisited = crVisited;
    m_crHover = crHover == COLORREF(-1) ? GetSysColor(COLOR_HIGHLIGHT) : crHover;
    if (IsWindow())
        Invalidate();
}

void CHyperLink::SetVisitedState(bool bVisited)
{
    m_bWasVisited = bVisited;
    if (IsWindow())
        Invalidate();
}

void CHyperLink::SetHandCursor(HCURSOR hCursor)
{
    m_hHandCursor = hCursor;
    if (!m_hHandCursor)
        LoadHandCursor();
}

void CHyperLink::SetUnderlined(bool bUnderlined)
{
    m_bUnderlined = bUnderlined;
    if (!IsWindow())
        return;
    QFont font = GetFont();
    font.setUnderline(m_bUnderlined);
    m_fontLink = font;
    SetFont(*m_fontLink, true);
    Invalidate();
}

void CHyperLink::SetFitToText(bool bFit)
{
    m_bFitToText = bFit;
    if (IsWindow())
        ResizeToText();
}

QString CHyperLink::GetTipText() const
{
    return m_tip.GetText(Window(), kTipToolId);
}

void CHyperLink::PreSubclassWindow()
{
    SetStyle(GetStyle() | SS_NOTIFY);
    if (m_strAddress.isEmpty())
        m_strAddress = GetWindowText();
    if (GetWindowText().isEmpty())
        SetWindowText(m_strAddress);
    QFont font = GetFont();
    font.setUnderline(m_bUnderlined);
    m_fontLink = font;
    SetFont(*m_fontLink, true);
    ResizeToText();
    LoadHandCursor();
    // The tool keeps the area it has now, however the control is sized later.
    const QRect rectClient = GetClientRect();
    m_tip.Create(Window());
    m_tip.AddTool(Window(), m_strAddress, rectClient, kTipToolId);
    CStatic::PreSubclassWindow();
}

bool CHyperLink::PreTranslateMessage(QEvent* pEvent)
{
    m_tip.RelayEvent(Window(), pEvent);
    return CStatic::PreTranslateMessage(pEvent);
}

void CHyperLink::ResizeToText()
{
    if (!IsWindow() || !m_bFitToText)
        return;
    const QFontMetrics metrics(m_fontLink.value_or(GetFont()));
    const QSize sizeText(metrics.horizontalAdvance(GetWindowText()), metrics.height());
    MoveWindow(FitRectToText(GetWindowRect(), sizeText, GetStyle()));
}

void CHyperLink::LoadHandCursor()
{
    if (m_hHandCursor)
        return;
    m_hHandCursor = LoadHandCursorShape();
}

void CHyperLink::OnMouseMove(Qt::MouseButtons buttons, const QPoint& point)
{
    CStatic::OnMouseMove(buttons, point);
    if (m_bHover) {
        if (!GetClientRect().contains(point)) {
            m_bHover = false;
            ReleaseCapture();
            RedrawWindow();
        }
        return;
    }
    m_bHover = true;
    RedrawWindow();
    // Held until the pointer leaves, so that the move that leaves reaches the control.
    SetCapture();
}

bool CHyperLink::OnSetCursor()
{
    if (!m_hHandCursor)
        return false;
    Window()->setCursor(*m_hHandCursor);
    return true;
}

void CHyperLink::OnClicked()
{
    const UINT nCode = OpenAddress(m_strAddress, SW_SHOW);
    m_bWasVisited = IsOpenSuccess(nCode);
    if (!m_bWasVisited) {
        QApplication::beep();
        ShowOpenError(nCode);
        return;
    }
    SetVisitedState(true);
}

QColor CHyperLink::CtlColor()
{
    if (m_bHover)
        return ColorFromRef(m_crHover);
    return ColorFromRef(m_bWasVisited ? m_crVisited : m_crNormal);
}

// A modal window (the failure message, for one) takes the pointer away: the capture
// goes, and with it the hover look, or the link would stay lit after the pointer left.
void CHyperLink::OnCancelMode()
{
    if (!m_bHover)
        return;
    m_bHover = false;
    if (HasCapture())
        ReleaseCapture();
    Invalidate();
}
