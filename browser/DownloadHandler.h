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
    // The path the user chose, empty when they declined. A file that exists is replaced
    // only when the user says so; otherwise they are asked again.
    static QString ChooseSavePath(QWidget* pParent, const QString& strCaption, const QString& strSuggested);

    // The folder a save dialog starts in: the one the user last saved to in this
    // session, else their download folder. Never one a web server named.
    static QString StartFolder();

    // The one handler of the profile's downloads, made on first use.
    static CDownloadHandler* Install(QWebEngineProfile* pProfile);

    // Save and Save As of a page: the user picks the file (the page's title proposes its
    // name), and the engine writes the page there with everything it shows.
    static void SavePage(QWidget* pWindow, QWebEnginePage* pPage);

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
    static bool ConfirmReplace(QWidget* pParent, const QString& strPath);

    static QString s_strLastFolder;

    QHash<const QWebEnginePage*, QString> m_expectedSaves;
    // The downloads being written, by the engine's id, each with the file it replaces.
    QHash<quint32, std::shared_ptr<CReplacedFile>> m_saving;
};
