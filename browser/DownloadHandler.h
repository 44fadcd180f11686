// What the browser does with a download: it asks where to save it and saves it there.
// The engine cancels every download that nobody accepts while it is being offered, so
// the question is asked inside the offer. This is the one listener on the engine's
// downloads; the rest of the program (the status bar, a list of downloads) follows them
// through this handler's own signals.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUrl>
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
    // The path the user chose, empty when they declined. A file that exists is replaced
    // only when the user says so; otherwise they are asked again.
    static QString ChooseSavePath(QWidget* pParent, const QString& strCaption, const QString& strSuggested);

    // The folder a save dialog starts in: the one the user last saved to in this
    // session, else the download folder of the options (the desktop's unless the user
    // chose another). Never one a web server named. Without asking, downloads go there.
    static QString StartFolder();

    // The one handler of the profile's downloads, made on first use.
    static CDownloadHandler* Install(QWebEngineProfile* pProfile);

    // Save and Save As of a page: the user picks the file (the page's title proposes its
    // name), and the engine writes the page there with everything it shows.
    static void SavePage(QWidget* pWindow, QWebEnginePage* pPage);

    // The old files that downloads of an earlier run set aside and that run never put
    // back (it was killed): back where their paths are free, else the user is told
    // where they wait.
    static void RecoverReplacedFiles(QWidget* pParent);

    // The next page download of pPage goes to strPath without asking again: the user has
    // already chosen it through Save or Save As.
    void ExpectPageSave(const QWebEnginePage* pPage, const QString& strPath);
    // The next download of url goes to strPath without asking: a download that failed,
    // started over into the file the user chose for it.
    void ExpectDownload(const QUrl& url, const QString& strPath);

signals:
    // A page's address turned out to be a download, before anyone is asked where it goes
    // (a download the page or the user started from a shown page too).
    void requested(QWebEnginePage* pPage);
    // A download the user accepted got under way. Each download is reported by started,
    // any number of progress and one finished, all about the same id(). The request
    // behind an id may change: when a download breaks off the engine offers it again as
    // a new request under the old id, and progress and finished then bring that one.
    void started(QWebEngineDownloadRequest* pDownload);
    // Bytes arrived, or the state changed.
    void progress(QWebEngineDownloadRequest* pDownload);
    // It ended: bCompleted when all of it was written, else cancelled or broken off.
    void finished(QWebEngineDownloadRequest* pDownload, bool bCompleted);

private:
    explicit CDownloadHandler(QObject* pParent);
    void OnDownloadRequested(QWebEngineDownloadRequest* pDownload);
    QString TargetFor(QWebEngineDownloadRequest* pDownload);
    static void SaveTo(QWebEngineDownloadRequest* pDownload, const QString& strPath);
    void KeepOldFileUntilDone(QWebEngineDownloadRequest* pDownload, const QString& strPath);
    void WatchUntilDone(QWebEngineDownloadRequest* pDownload, const std::shared_ptr<CReplacedFile>& pReplaced);
    static void ReportFailure(QWidget* pParent, const QString& strText);
    void Follow(QWebEngineDownloadRequest* pDownload);
    void Report(QWebEngineDownloadRequest* pDownload);
    static bool ConfirmReplace(QWidget* pParent, const QString& strPath);
    // The save dialog, wide enough for its columns.
    static QString AskSavePath(QWidget* pParent, const QString& strCaption, const QString& strProposal);
    static void ShowNameTaken(QWidget* pParent, const QString& strTemporary);

    static QString s_strLastFolder;

    QHash<const QWebEnginePage*, QString> m_expectedSaves;
    QHash<QUrl, QString> m_expectedDownloads;
    // The downloads being written, by the engine's id, each with the file it replaces.
    QHash<quint32, std::shared_ptr<CReplacedFile>> m_saving;
    // The request now behind each accepted download's id, and the ids reported started.
    QHash<quint32, QPointer<QWebEngineDownloadRequest>> m_followed;
    QSet<quint32> m_started;
};
