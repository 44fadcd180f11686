// Keeps one page's visits in the history: each load that ends in the main frame with a
// page of its own (no error page, no built-in or data: page) is a visit, a later title
// or icon goes to that visit's address, and the page's visible text goes into the index
// once it has loaded, unless the page asked not to be stored.
#pragma once

#include <QObject>
#include <QUrl>

class CHistory;
class QWebEngineLoadingInfo;
class QWebEnginePage;

class CPageRecorder : public QObject {
    Q_OBJECT
public:
    // Lives as long as pPage; records into pHistory while that exists.
    CPageRecorder(QWebEnginePage* pPage, CHistory* pHistory);

    // The script that leaves the page's visible text in its world's lumoPageText, or
    // null when the page may not be kept (its server said
    // Cache-Control: no-store).
    static QString TextScript();

signals:
    // The page's text has gone to the history (or was refused); for those who wait.
    void TextRecorded(const QUrl& url, bool bIndexed);

private:
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void OnTitleChanged(const QString& strTitle);
    void OnIconChanged();
    void RecordText(const QUrl& url);
    void CollectText(const QUrl& url, int nAsksLeft);

    QWebEnginePage* m_pPage;
    CHistory* m_pHistory;
    QUrl m_urlRecorded;
};
