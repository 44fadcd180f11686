#include "platform/dialogs/ToolTipCtrl.h"

#include <QHelpEvent>
#include <QToolTip>

bool CToolTipCtrl::Create(QWidget* pParentWnd, DWORD)
{
    if (!pParentWnd)
        return false;
    m_pParent = pParentWnd;
    m_tools.clear();
    return true;
}

bool CToolTipCtrl::AddTool(QWidget* pWnd, const QString& strText, const QRect& rectTool, UINT nIDTool)
{
    if (!IsWindow() || !pWnd || FindTool(pWnd, nIDTool))
        return false;
    m_tools.append({pWnd, nIDTool, strText, rectTool});
    return true;
}

void CToolTipCtrl::UpdateTipText(const QString& strText, QWidget* pWnd, UINT nIDTool)
{
    if (Tool* pTool = FindTool(pWnd, nIDTool))
        pTool->strText = strText;
}

QString CToolTipCtrl::GetText(QWidget* pWnd, UINT nIDTool) const
{
    const Tool* pTool = FindTool(pWnd, nIDTool);
    return pTool ? pTool->strText : QString();
}

QRect CToolTipCtrl::GetToolRect(QWidget* pWnd, UINT nIDTool) const
{
    const Tool* pTool = FindTool(pWnd, nIDTool);
    return pTool ? pTool->rect : QRect();
}

bool CToolTipCtrl::RelayEvent(QWidget* pWnd, QEvent* pEvent)
{
    if (!IsWindow() || pEvent->type() != QEvent::ToolTip)
        return false;
    const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    for (const Tool& tool : std::as_const(m_tools)) {
        if (tool.pWnd == pWnd && tool.rect.contains(pHelp->pos()) && !tool.strText.isEmpty()) {
            QToolTip::showText(pHelp->globalPos(), tool.strText, pWnd, tool.rect);
            return true;
        }
    }
    QToolTip::hideText();
    return true;
}

CToolTipCtrl::Tool* CToolTipCtrl::FindTool(QWidget* pWnd, UINT nIDTool)
{
    for (Tool& tool : m_tools) {
        if (tool.pWnd == pWnd && tool.nID == nIDTool)
            return &tool;
    }
    return nullptr;
}

const CToolTipCtrl::Tool* CToolTipCtrl::FindTool(QWidget* pWnd, UINT nIDTool) const
{
    return const_cast<CToolTipCtrl*>(this)->FindTool(pWnd, nIDTool);
}
