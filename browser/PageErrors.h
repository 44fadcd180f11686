// What a window shows instead of a page it cannot show: Lumo's own page for a
// certificate the engine does not trust, with a way back and, where the engine allows
// it, a way on for that host for this run; and Lumo's own page when the page's renderer
// crashed, ran out of memory or was killed. F5 on such a page loads the page it stands
// for again.
#pragma once

#include <QObject>
#include <QUrl>

class QWebEngineCertificateError;
class QWebEngineLoadingInfo;
class QWebEngineNavigationRequest;
class QWebEnginePage;

class CPageErrors : public QObject {
    Q_OBJECT
public:
    explicit CPageErrors(QWebEnginePage* pPage);

    // The address whose error page shows now; empty while none does.
    QUrl FailedUrl() const { return m_urlFailed; }
    // Loads the failed address again; false when no error page shows.
    bool ReloadFailed();

signals:
    // An error page shows now.
    void errorShown();

private:
    void OnCertificateError(const QWebEngineCertificateError& error);
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void OnRendererEnd(int nStatus, int nExitCode);
    void OnNavigation(QWebEngineNavigationRequest& request);
    void NoteMainFrameNavigation(const QUrl& url);
    void Show(const QString& strHtml, const QUrl& urlFailed);
    QUrl Action(const char* pszWhat) const;
    void GoBack();

    QWebEnginePage* m_pPage;
    // The main frame's navigation under way, and the history item before it.
    QUrl m_urlStarted;
    int m_nIndexBefore = -1;
    // A certificate error page waiting for the engine to give up on its page.
    QString m_strPendingHtml;
    QUrl m_urlPending;
    // The error page that shows.
    QUrl m_urlFailed;
    QUrl m_urlErrorPage;
    int m_nBackIndex = -1;
    QString m_strToken;
};
