// The wrapper of a static-text control: an object whose life begins before its window,
// bound later to a label that a dialog has already made (SubclassDlgItem). From then on
// it sees the label's events before the label does, as the window's own handlers would:
// the pre-filter, pointer moves, the cursor request, clicks (for a control with
// SS_NOTIFY) and the colour request of its painting. Style bits are kept on the label as
// the template gave them and mapped onto the label's alignment in one place.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include "res/DialogResources.h"

class CStatic : public QObject {
public:
    CStatic();
    ~CStatic() override;

    // Takes over the control nID of pParent. False when there is no such static, or this
    // object has a window already.
    bool SubclassDlgItem(int nID, QWidget* pParent);
    bool SubclassWindow(QLabel* pWnd);

    bool IsWindow() const { return !m_pWnd.isNull(); }
    QLabel* Window() const { return m_pWnd; }

    DWORD GetStyle() const;
    void SetStyle(DWORD dwStyle);
    QString GetWindowText() const;
    void SetWindowText(const QString& strText);
    QFont GetFont() const;
    void SetFont(const QFont& font, bool bRedraw = true);
    // The window's rectangle in its parent's client coordinates (the screen's for a
    // window without a parent), and its client rectangle.
    QRect GetWindowRect() const;
    QRect GetClientRect() const;
    void MoveWindow(const QRect& rect);
    void Invalidate();
    // Paints the whole control now.
    void RedrawWindow();
    void SetCapture();
    static void ReleaseCapture();
    bool HasCapture() const;

    // The style bits of any static that a template made, and their look on the label.
    static DWORD StyleOf(const QWidget* pWnd);
    static void ApplyStyle(QLabel* pWnd, DWORD dwStyle);

protected:
    // Runs when the window is bound, before it sees any event through this object.
    virtual void PreSubclassWindow() {}
    // Sees every event of the window first; true keeps it from the window.
    virtual bool PreTranslateMessage(QEvent* pEvent);
    virtual void OnMouseMove(Qt::MouseButtons buttons, const QPoint& point);
    // True when the handler has set the cursor.
    virtual bool OnSetCursor() { return false; }
    // The click notification, for a control with SS_NOTIFY.
    virtual void OnClicked() {}
    // The colour request: the text colour to draw in, over a transparent background; an
    // invalid colour leaves the drawing to the label.
    virtual QColor CtlColor() { return QColor(); }
    // A modal window came over the control's window: whatever the pointer was doing
    // with the control is over.
    virtual void OnCancelMode() {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool PaintWithColor(const QColor& color);

    QPointer<QLabel> m_pWnd;
    QPointer<QWidget> m_pTopLevel;
};
