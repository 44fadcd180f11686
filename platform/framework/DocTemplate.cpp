#include "platform/framework/DocTemplate.h"

#include <QIcon>

#include "platform/framework/Document.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "res/AppIcons.h"
#include "res/StringTable.h"

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, DocumentFactory newDocument,
                                     FrameFactory newFrame, ViewFactory newView)
    : m_nIDResource(nIDResource),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView))
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    CloseAllDocuments();
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& strPathName, bool bMakeVisible)
{
    if (!MainFrame())
        return nullptr;
    CDocument* pDoc = m_newDocument();
    pDoc->SetDocTemplate(this);
    m_documents.append(pDoc);
    // A frame that cannot be made deletes its view, and the view its document.
    CMDIChildWnd* pFrame = CreateNewFrame(pDoc);
    if (!pFrame)
        return nullptr;
    bool bReady;
    if (strPathName.isEmpty()) {
        SetDefaultTitle(pDoc);
        bReady = pDoc->OnNewDocument();
    } else {
        bReady = pDoc->OnOpenDocument(strPathName);
    }
    if (!bReady) {
        // The frame takes its view with it, and the view the document.
        pFrame->DestroyWindow();
        return nullptr;
    }
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    CMDIFrameWnd* pMainWnd = MainFrame();
    if (!pMainWnd)
        return nullptr;
    CMDIChildWnd* pFrame = m_newFrame();
    CView* pView = m_newView();
    pDoc->AddView(pView);
    if (!pFrame->LoadFrame(pView)) {
        delete pView;
        delete pFrame;
        return nullptr;
    }
    pFrame->setWindowIcon(AppIcon(m_nIDResource));
    pMainWnd->AddChildFrame(pFrame);
    return pFrame;
}

void CMultiDocTemplate::InitialUpdateFrame(CMDIChildWnd* pFrame, CDocument* pDoc, bool bMakeVisible)
{
    if (CView* pView = pFrame->GetActiveView())
        pView->OnInitialUpdate();
    if (bMakeVisible)
        pFrame->ActivateFrame();
    pDoc->UpdateFrameCounts();
}

void CMultiDocTemplate::CloseAllDocuments()
{
    const QList<CDocument*> documents = m_documents;
    for (CDocument* pDoc : documents)
        pDoc->OnCloseDocument();
}

CMDIFrameWnd* CMultiDocTemplate::MainFrame()
{
    CWinApp* pApp = AfxGetApp();
    CMDIFrameWnd* pMainWnd = pApp ? pApp->m_pMainWnd : nullptr;
    return pMainWnd && pMainWnd->MDIClient() ? pMainWnd : nullptr;
}

// The document type has no name of its own, so every new document starts with the
// generic untitled name until its page gives it a title.
void CMultiDocTemplate::SetDefaultTitle(CDocument* pDoc)
{
    pDoc->SetTitle(ResourceString(IDS_UNTITLED));
}
