// A view that shows one web page through the web engine, with the browser's navigation
// operations and its title-change event.
#pragma once

#include <QUrl>

#include "platform/View.h"

class QWebEngineView;

class CHtmlView : public CView {
    Q_OBJECT
public:
    CHtmlView();
    ~CHtmlView() override;

    // Text as a user types it: an address without a scheme is a web address, an absolute
    // path a local file, an empty text the empty page.
    static QUrl UrlFromUserInput(const QString& strText);

    void Navigate2(const QString& strURL, DWORD dwFlags = 0, const QString& strTargetFrameName = QString(),
                   const QString& strHeaders = QString(), const QByteArray& postData = QByteArray());
    void GoBack();
    void GoForward();
    void GoHome();
    void GoSearch();
    void Refresh();
    void Stop();
    // The print dialog, then the page printed on the chosen printer.
    void OnFilePrint();

    QWebEngineView* Browser() const { return m_pBrowser; }
    QString GetLocationURL() const;

protected:
    void OnCreate() override;
    virtual void OnTitleChange(const QString& strTitle) { Q_UNUSED(strTitle); }

private:
    QWebEngineView* m_pBrowser = nullptr;
};
