// A view: the widget through which a document is shown inside a child frame.
#pragma once

#include <QWidget>

#include "platform/framework/CmdTarget.h"
#include "platform/framework/WindowStyle.h"

class CDocument;
class CMDIChildWnd;
class QPainter;

class CView : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CMDIChildWnd* GetParentFrame() const;

    // Makes the view's window inside pParent; false when the pre-creation hook refuses.
    bool Create(QWidget* pParent);
    bool HasWindow() const { return m_bCreated; }

    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    virtual void OnInitialUpdate() {}
    virtual void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnDraw(QPainter* pDC) { Q_UNUSED(pDC); }

    // Whether nobody can see the view: its frame wholly under other windows, or the main
    // window minimised. Only a change reaches OnCoveredChanged.
    void SetCovered(bool bCovered);
    bool IsCovered() const { return m_bCovered; }

protected:
    // Called once the window exists; a derived view builds its children here.
    virtual void OnCreate() {}
    virtual void OnCoveredChanged(bool bCovered) { Q_UNUSED(bCovered); }
    void paintEvent(QPaintEvent* pEvent) override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
    bool m_bCreated = false;
    bool m_bCovered = false;
};
