// What the status bar's message pane says while nobody points at a menu or a button.
#pragma once

#include <QString>

struct StatusFacts {
    QString strHoveredLink;       // the target of the link under the pointer in the active page
    bool bLoading = false;        // the active page is loading strLoadingAddress
    QString strLoadingAddress;
    QString strDownloadNotice;    // a download has just ended, said for a few seconds
    bool bJustLoaded = false;     // the active page has just loaded, said for a moment
    bool bDownloading = false;    // a download of strDownloadName runs
    QString strDownloadName;
    qint64 nReceived = 0;
    qint64 nTotal = 0;            // 0 or less when the size is not known
};

// The text of the message pane, or an empty text for the idle text. What the user
// points at now comes first, then what the active window does, then what just ended,
// then the downloads that run on.
QString StatusText(const StatusFacts& facts);

// "正在下载 name … 42%" with a known size, without the percentage otherwise.
QString DownloadProgressText(const QString& strName, qint64 nReceived, qint64 nTotal);
