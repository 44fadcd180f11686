// Keeps the status bar telling what the browser does: the active window's loading with
// a progress bar, the target of the link under the pointer, and the downloads. Prompts
// of menus and buttons still cover it while the pointer is on them.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "frame/StatusText.h"

class QWebEngineDownloadRequest;
class QWebEngineProfile;
class CLumoView;
class CMDIFrameWnd;
class CStatusBar;

class CStatusFeedback : public QObject {
    Q_OBJECT
public:
    CStatusFeedback(CMDIFrameWnd* pFrame, CStatusBar* pBar);

    // A notice that covers the bar's text for a moment (kNoticeMs); with fnClick the user
    // may act on it by a click while it shows (strDescription says what the click does).
    void ShowNotice(const QString& strText, int nMs = -1, std::function<void()> fnClick = {},
                    const QString& strDescription = QString());

    // How long "完成", the end of a download and a notice stay.
    static constexpr int kLoadedMs = 1500;
    static constexpr int kDownloadNoticeMs = 5000;
    static constexpr int kNoticeMs = 5000;

private:
    void OnActiveWindowChanged();
    void Bind(CLumoView* pView);
    void WatchDownloads(QWebEngineProfile* pProfile);
    void OnDownloadStarted(QWebEngineDownloadRequest* pDownload);
    void OnDownloadProgress(QWebEngineDownloadRequest* pDownload);
    void OnDownloadFinished(QWebEngineDownloadRequest* pDownload, bool bCompleted);
    void Show();

    CMDIFrameWnd* m_pFrame;
    CStatusBar* m_pBar;
    QPointer<CLumoView> m_pView;
    QList<QMetaObject::Connection> m_viewConnections;
    QString m_strHoveredLink;
    QTimer m_loadedTimer;
    QTimer m_noticeTimer;
    QString m_strDownloadNotice;
    // Running downloads, the latest started last.
    QList<QPointer<QWebEngineDownloadRequest>> m_downloads;
    bool m_bWatchingDownloads = false;
};
