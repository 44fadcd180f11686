#include "platform/framework/Document.h"

#include <QFile>
#include <QFileInfo>

#include "platform/framework/Archive.h"
#include "platform/automation/DispatchObject.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/MDIChildWnd.h"
#include "platform/framework/OpenFailures.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "res/StringTable.h"

CDocument::CDocument()
{
    OnCommand(ID_FILE_CLOSE, &CDocument::OnFileClose);
}

CDocument::~CDocument()
{
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const QString& strTitle)
{
    m_strTitle = strTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(const QString& strPathName)
{
    m_strPathName = QFileInfo(strPathName).absoluteFilePath();
    SetTitle(QFileInfo(strPathName).fileName());
}

void CDocument::AddView(CView* pView)
{
    m_views.append(pView);
    pView->m_pDocument = this;
}

// The last view to go takes the document with it: the document lives exactly as long
// as some window shows it.
void CDocument::RemoveView(CView* pView)
{
    m_views.removeOne(pView);
    pView->m_pDocument = nullptr;
    if (m_views.isEmpty()) {
        delete this;
        return;
    }
    UpdateFrameCounts();
}

QList<CMDIChildWnd*> CDocument::Frames() const
{
    QList<CMDIChildWnd*> frames;
    for (CView* pView : m_views) {
        CMDIChildWnd* pFrame = pView->GetParentFrame();
        if (pFrame && !frames.contains(pFrame))
            frames.append(pFrame);
    }
    return frames;
}

void CDocument::UpdateFrameCounts()
{
    const QList<CMDIChildWnd*> frames = Frames();
    int nWindow = frames.size() > 1 ? 1 : 0;
    for (CMDIChildWnd* pFrame : frames) {
        pFrame->SetWindowNumber(nWindow);
        if (nWindow > 0)
            ++nWindow;
        pFrame->OnUpdateFrameTitle();
    }
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnDocumentTitleChanged(this);
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString& strPathName)
{
    const QFileInfo info(strPathName);
    QFile file(strPathName);
    // Only regular files are opened: a pipe, socket or device would block the opening
    // (a pipe waits for a writer) or hand over endless data.
    if (info.exists() && !info.isFile()) {
        COpenFailures::Report(ResourceString(IDS_DOC_NOT_REGULAR).arg(info.absoluteFilePath()));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        COpenFailures::Report(ResourceString(IDS_DOC_OPEN_FAILED).arg(info.absoluteFilePath(), file.errorString()));
        return false;
    }
    DeleteContents();
    CArchive ar(&file, CArchive::load);
    Serialize(ar);
    SetModifiedFlag(false);
    SetPathName(strPathName);
    return true;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    // Destroying the frames destroys their views, and the last view deletes the document;
    // so the list is taken first and nothing of this object is touched afterwards.
    const QList<CMDIChildWnd*> frames = Frames();
    for (CMDIChildWnd* pFrame : frames)
        pFrame->DestroyWindow();
}

void CDocument::EnableAutomation()
{
    m_pDispatch = std::make_unique<CDispatchObject>(this);
}

void CDocument::OnFileClose()
{
    OnCloseDocument();
}
