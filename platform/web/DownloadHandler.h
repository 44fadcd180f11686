// What the browser does with a download: it asks where to save it and saves it there.
// The engine cancels every download that nobody accepts while it is being offered, so
// the question is asked inside the offer.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class CReplacedFile;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWidget;

class CDownloadHandler : public QObject {
    Q_OBJECT
public:
    // Asks for the path to save to (parent window, caption, suggested path); an empty
    // answer means the user declined. Null asks with the desktop's save dialog; tests set
    // it, because a native dialog cannot be driven from a test.
    using PathChooser = std::function<QString(QWidget*, const QString&, const QString&)>;
    static PathChooser s_chooseSavePath;
    static QString ChooseSavePath(QWidget* pParent, const QString& strCaption, const QString& strSuggested);

    // The one handler of the profile's downloads, made on first use.
    static CDownloadHandler* Install(QWebEngineProfile* pProfile);

    // The next page download of pPage goes to strPath without asking again: the user has
    // already chosen it through Save or Save As.
    void ExpectPageSave(const QWebEnginePage* pPage, const QString& strPath);

private:
    explicit CDownloadHandler(QObject* pParent);
    void OnDownloadRequested(QWebEngineDownloadRequest* pDownload);
    QString TargetFor(QWebEngineDownloadRequest* pDownload);
    static void SaveTo(QWebEngineDownloadRequest* pDownload, const QString& strPath);
    void KeepOldFileUntilDone(QWebEngineDownloadRequest* pDownload, const QString& strPath);
    void WatchUntilDone(QWebEngineDownloadRequest* pDownload, const std::shared_ptr<CReplacedFile>& pReplaced);
    static void ReportFailure(QWidget* pParent, const QString& strText);

    QHash<const QWebEnginePage*, QString> m_expectedSaves;
    // The downloads being written, by the engine's id, each with the file it replaces.
    QHash<quint32, std::shared_ptr<CReplacedFile>> m_saving;
};
