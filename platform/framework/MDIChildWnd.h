// A child frame inside the main window's multi-document area; it holds one view.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/framework/CmdTarget.h"
#include "platform/framework/WindowStyle.h"

class CDocument;
class CView;

class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
    Q_OBJECT
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Creates the frame's window with the style its hook settles on, and pView in it.
    bool LoadFrame(CView* pView);
    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    virtual void ActivateFrame(int nCmdShow = -1);
    void DestroyWindow();

    CView* GetActiveView() const { return m_pView; }
    CDocument* GetActiveDocument() const;
    DWORD GetStyle() const { return m_dwStyle; }

    // The caption: the document's title, then ":n" when the document has several windows.
    void OnUpdateFrameTitle();
    void SetWindowNumber(int nWindow) { m_nWindow = nWindow; }

private:
    CView* m_pView = nullptr;
    DWORD m_dwStyle = 0;
    int m_nWindow = 0;
};
