// The view of every browser window: one web page. It loads the main window's pending
// address once, names its tab after it, and turns page titles into the document's title.
#pragma once

#include "platform/web/HtmlView.h"

class CLumoDoc;

class CLumoView : public CHtmlView {
    Q_OBJECT
public:
    CLumoView();
    ~CLumoView() override;

    CLumoDoc* GetDocument() const;

    bool PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(QPainter* pDC) override;

protected:
    void OnTitleChange(const QString& strTitle) override;
    void OnNewWindow(const QUrl& urlRequested) override;
    void OnExternalLink(const QUrl& url) override;
};
