// The document type: it makes a document, a child frame and a view, in that order, and
// ties them together.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "res/Resource.h"

class CDocument;
class CMDIChildWnd;
class CMDIFrameWnd;
class CView;

class CMultiDocTemplate {
public:
    using DocumentFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CMultiDocTemplate(UINT nIDResource, DocumentFactory newDocument, FrameFactory newFrame,
                      ViewFactory newView);
    ~CMultiDocTemplate();
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    template <class TDoc, class TFrame, class TView>
    static CMultiDocTemplate* Create(UINT nIDResource)
    {
        return new CMultiDocTemplate(
            nIDResource, [] { return new TDoc; }, [] { return new TFrame; }, [] { return new TView; });
    }

    // A new window: an untitled document when strPathName is empty, else that file opened
    // as a document. Null when the document or its frame cannot be made; nothing is left.
    CDocument* OpenDocumentFile(const QString& strPathName, bool bMakeVisible = true);
    // One more frame with its view on pDoc, not yet updated.
    CMDIChildWnd* CreateNewFrame(CDocument* pDoc);
    void InitialUpdateFrame(CMDIChildWnd* pFrame, CDocument* pDoc, bool bMakeVisible = true);

    const QList<CDocument*>& Documents() const { return m_documents; }
    void RemoveDocument(CDocument* pDoc) { m_documents.removeOne(pDoc); }
    void CloseAllDocuments();

private:
    static CMDIFrameWnd* MainFrame();
    void SetDefaultTitle(CDocument* pDoc);

    UINT m_nIDResource;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    QList<CDocument*> m_documents;
};
