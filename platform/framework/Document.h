// A document: its title, its path, and the views that show it. It goes when its last
// view goes.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "platform/framework/CmdTarget.h"

class CArchive;
class CView;
class CMDIChildWnd;
class CMultiDocTemplate;
class CDispatchObject;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const QString& GetTitle() const { return m_strTitle; }
    // Every frame that shows the document follows the new title in its caption.
    virtual void SetTitle(const QString& strTitle);
    const QString& GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& strPathName);

    const QList<CView*>& Views() const { return m_views; }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    QList<CMDIChildWnd*> Frames() const;
    // Numbers the frames (":1", ":2" ...) once there are several, and renews captions.
    void UpdateFrameCounts();

    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CMultiDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& strPathName);
    virtual void Serialize(CArchive& ar);
    virtual void DeleteContents() {}
    // Closes every frame of the document; the document goes with the last one.
    virtual void OnCloseDocument();

    // The document's automation object, once EnableAutomation has made it.
    CDispatchObject* GetDispatch() const { return m_pDispatch.get(); }

protected:
    void EnableAutomation();
    void OnFileClose();

private:
    QString m_strTitle;
    QString m_strPathName;
    QList<CView*> m_views;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    bool m_bModified = false;
    bool m_bClosing = false;
    std::unique_ptr<CDispatchObject> m_pDispatch;
};
