// A tooltip control: tools (an id, an owner window, a text and an area of the owner) whose
// text shows while the pointer rests over the area. The owner passes its events to
// RelayEvent, which is how the tooltip learns where the pointer is.
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "text/WinTypes.h"

class QEvent;

class CToolTipCtrl {
public:
    // The tooltip belongs to pParentWnd; no style flag has a meaning here.
    bool Create(QWidget* pParentWnd, DWORD dwStyle = 0);
    bool IsWindow() const { return !m_pParent.isNull(); }

    // The area is fixed when the tool is added: resizing the owner does not move it.
    bool AddTool(QWidget* pWnd, const QString& strText, const QRect& rectTool, UINT nIDTool);
    void UpdateTipText(const QString& strText, QWidget* pWnd, UINT nIDTool);
    QString GetText(QWidget* pWnd, UINT nIDTool) const;
    QRect GetToolRect(QWidget* pWnd, UINT nIDTool) const;

    // Shows the text of the tool under the pointer when the owner asks for its tooltip;
    // true when the event was the tooltip's.
    bool RelayEvent(QWidget* pWnd, QEvent* pEvent);

private:
    struct Tool {
        QPointer<QWidget> pWnd;
        UINT nID;
        QString strText;
        QRect rect;
    };
    Tool* FindTool(QWidget* pWnd, UINT nIDTool);
    const Tool* FindTool(QWidget* pWnd, UINT nIDTool) const;

    QPointer<QWidget> m_pParent;
    QList<Tool> m_tools;
};
