// What pages ask of the browser window on the real engine: new windows (only after a
// click), downloads and saving the page where the user chose, JavaScript dialogs, and a
// page brought back by Refresh after its renderer died.
#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <csignal>

#include "support/LumoTestMain.h"
#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "browser/DownloadHandler.h"
#include "browser/PageDialog.h"
#include "platform/web/WebEngineSetup.h"

namespace {
QByteArray Page(const QByteArray& title, const QByteArray& body = QByteArray())
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title>"
           "<style>a,button{display:block;margin:20px;padding:20px;font-size:30px}</style></head><body>"
        + body + "</body></html>";
}

QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}  // namespace

class TstBrowserViewPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        AnswerReplaceQuestions();
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/links.html"),
                     Page("Links", "<a id=\"blank\" href=\"/b.html\" target=\"_blank\">new window</a>"
                                   "<button id=\"open\" onclick=\"window.open('/c.html')\">open</button>"));
        m_server.Add(QStringLiteral("/unprompted.html"),
                     Page("Unprompted", "<script>onload = function() { var w = window.open('/never.html');"
                                        " document.title = w ? 'opened' : 'blocked'; };</script>"));
        m_server.Add(QStringLiteral("/b.html"), Page("Page B"));
        m_server.Add(QStringLiteral("/c.html"), Page("Page C"));
        m_server.Add(QStringLiteral("/a.html"), Page("Page A", "<p>saved text</p>"));
        m_download = QByteArray("0123456789").repeated(5000);
        m_server.Add(QStringLiteral("/file.bin"), m_download, "application/octet-stream",
                     "Content-Disposition: attachment; filename=\"file.bin\"\r\n");
        m_server.AddShortAnswer(QStringLiteral("/broken.bin"), m_download, "application/octet-stream",
                                "Content-Disposition: attachment; filename=\"broken.bin\"\r\n", false);
        m_server.AddShortAnswer(QStringLiteral("/stalled.bin"), m_download, "application/octet-stream",
                                "Content-Disposition: attachment; filename=\"stalled.bin\"\r\n", true);
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup()
    {
        CDownloadHandler::s_chooseSavePath = nullptr;
        m_fixture.CloseAll();
    }

    void clickOpensOneNewWindow_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("opened");
        QTest::newRow("target=_blank link") << QStringLiteral("blank") << QStringLiteral("/b.html");
        QTest::newRow("window.open on click") << QStringLiteral("open") << QStringLiteral("/c.html");
    }
    void clickOpensOneNewWindow()
    {
        QFETCH(QString, element);
        QFETCH(QString, opened);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/links.html")));
        QVERIFY(pView);
        // A real click: the engine lets only a user's gesture open a window.
        QVERIFY(E2eLumoFixture::Click(pView, element));
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), 2, 10000);
        CLumoView* pNew = m_fixture.Views().last();
        QTRY_COMPARE_WITH_TIMEOUT(pNew->Browser()->url().toString(), m_server.Url(opened), 10000);
        QCOMPARE(E2eLumoFixture::TabTexts(), (QStringList{m_server.Url(QStringLiteral("/links.html")), m_server.Url(opened)}));
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/links.html")));
        // Nothing more comes after the one window.
        E2eLumoFixture::Js(pNew, QStringLiteral("1"));
        QCOMPARE(theViewManager.GetCount(), 2);
    }

    void scriptCannotOpenWindowsByItself()
    {
        const auto nRequestsOfC = m_server.m_requests.count(QStringLiteral("/c.html"));
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/unprompted.html")));
        QVERIFY(pView);
        QTRY_COMPARE(pView->Browser()->title(), QStringLiteral("blocked"));
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("window.open('/c.html') === null")).toBool(), true);
        QCOMPARE(theViewManager.GetCount(), 1);
        QCOMPARE(m_server.m_requests.count(QStringLiteral("/c.html")), nRequestsOfC);
        QVERIFY(!m_server.m_requests.contains(QStringLiteral("/never.html")));
    }

    void downloadGoesWhereAsked()
    {
        const QString strTarget = m_fixture.home.filePath(QStringLiteral("chosen/name.bin"));
        QDir().mkpath(QFileInfo(strTarget).path());
        QString strSuggested;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString& strOffer) {
            strSuggested = strOffer;
            return strTarget;
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(QStringLiteral("/file.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(strTarget), m_download, 15000);
        QCOMPARE(QFileInfo(strSuggested).fileName(), QStringLiteral("file.bin"));
        // The page stays; a download is no navigation.
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/a.html")));
    }

    // A download that does not complete (here the user cancels it halfway) gives the
    // user's old file back; when something else has taken its place meanwhile, the old
    // file stays aside and the user is told where it is.
    void failedDownloadKeepsOldFile_data()
    {
        QTest::addColumn<bool>("pathTaken");
        QTest::addColumn<bool>("windowClosed");
        QTest::newRow("old file comes back") << false << false;
        QTest::newRow("cannot come back, user told") << true << false;
        // The page that started the download is gone when the notice is due.
        QTest::newRow("cannot come back, window closed meanwhile") << true << true;
    }
    void failedDownloadKeepsOldFile()
    {
        QFETCH(bool, pathTaken);
        QFETCH(bool, windowClosed);
        const QString strTarget = m_fixture.home.filePath(QStringLiteral("kept-%1%2.bin").arg(pathTaken).arg(windowClosed));
        const QString strBackup = strTarget + QStringLiteral(".lumo-old");
        QVERIFY(WriteFile(strTarget, "the old file"));
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString&) { return strTarget; };
        QPointer<QWebEngineDownloadRequest> pDownload;
        QMetaObject::Connection watch = connect(LumoProfile(), &QWebEngineProfile::downloadRequested, this,
                                                [&](QWebEngineDownloadRequest* pRequest) { pDownload = pRequest; });
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(QStringLiteral("/stalled.bin")));
        QTRY_VERIFY_WITH_TIMEOUT(pDownload && pDownload->receivedBytes() > 0, 15000);
        disconnect(watch);
        QCOMPARE(ReadFile(strBackup), QByteArray("the old file"));
        if (pathTaken) {
            QFile::remove(strTarget);
            QVERIFY(QDir().mkpath(strTarget + QStringLiteral("/inside")));
        }
        if (windowClosed)
            m_fixture.CloseAll();
        QVERIFY(pDownload);
        pDownload->cancel();
        if (!pathTaken) {
            QTRY_COMPARE(ReadFile(strTarget), QByteArray("the old file"));
            QVERIFY(!QFileInfo::exists(strBackup));
            return;
        }
        QMessageBox* pBox = nullptr;
        QTRY_VERIFY((pBox = m_fixture.pFrame->findChild<QMessageBox*>(QStringLiteral("DownloadFailed"))));
        QVERIFY2(pBox->text().contains(strBackup), qPrintable(pBox->text()));
        pBox->close();
        QCOMPARE(ReadFile(strBackup), QByteArray("the old file"));
    }

    // A replacement that the engine gives up on (it broke off, and so did every restart)
    // gives the old file back as soon as that is clear, not when the program ends; a
    // file the user saves at the path meanwhile is theirs and is never removed.
    void brokenReplacementGivesTheOldFileBackAtOnce()
    {
        const QString strTarget = m_fixture.home.filePath(QStringLiteral("report.pdf"));
        QVERIFY(WriteFile(strTarget, "the old file"));
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString&) { return strTarget; };
        QPointer<QWebEngineDownloadRequest> pBroken;
        bool bFailed = false;
        CDownloadHandler* pHandler = CDownloadHandler::Install(LumoProfile());
        QMetaObject::Connection watch = connect(pHandler, &CDownloadHandler::finished, this,
                                                [&](QWebEngineDownloadRequest* pDownload, bool bCompleted) {
                                                    if (!bCompleted && !pBroken) {
                                                        pBroken = pDownload;
                                                        bFailed = true;
                                                    }
                                                });
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(QStringLiteral("/broken.bin")));
        QTRY_VERIFY_WITH_TIMEOUT(bFailed, 60000);
        disconnect(watch);
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(strTarget), QByteArray("the old file"), 10000);
        QVERIFY(!QFileInfo::exists(strTarget + QStringLiteral(".lumo-old")));
        QMessageBox* pBox = nullptr;
        QTRY_VERIFY((pBox = m_fixture.pFrame->findChild<QMessageBox*>(QStringLiteral("DownloadFailed"))));
        pBox->close();
        // The user tries again, and this time the file arrives.
        pView->Navigate2(m_server.Url(QStringLiteral("/file.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(strTarget), m_download, 15000);
        QTRY_VERIFY(!QFileInfo::exists(strTarget + QStringLiteral(".lumo-old")));
        // The engine drops the broken download at last (as when the program ends).
        if (pBroken) {
            pBroken->cancel();
            QTRY_VERIFY(!pBroken || pBroken->isFinished());
        }
        E2eLumoFixture::Js(pView, QStringLiteral("1"));
        QCOMPARE(ReadFile(strTarget), m_download);
    }

    // The engine starts a download that broke off again, offering it anew each time: the
    // user is asked once, the old file is set aside once, and comes back when the
    // download ends without completing.
    void restartedDownloadAskedOnce()
    {
        const QString strTarget = m_fixture.home.filePath(QStringLiteral("restarted.bin"));
        QVERIFY(WriteFile(strTarget, "the old file"));
        const int nReplaceAskedBefore = m_nReplaceAsked;
        int nAsked = 0;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString&) {
            ++nAsked;
            return strTarget;
        };
        QPointer<QWebEngineDownloadRequest> pDownload;
        QMetaObject::Connection watch = connect(LumoProfile(), &QWebEngineProfile::downloadRequested, this,
                                                [&](QWebEngineDownloadRequest* pRequest) { pDownload = pRequest; });
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        const int nBefore = int(m_server.m_requests.count(QStringLiteral("/broken.bin")));
        pView->Navigate2(m_server.Url(QStringLiteral("/broken.bin")));
        QTRY_VERIFY_WITH_TIMEOUT(m_server.m_requests.count(QStringLiteral("/broken.bin")) >= nBefore + 3, 15000);
        disconnect(watch);
        QCOMPARE(nAsked, 1);
        QCOMPARE(m_nReplaceAsked - nReplaceAskedBefore, 1);
        QCOMPARE(ReadFile(strTarget + QStringLiteral(".lumo-old")), QByteArray("the old file"));
        QVERIFY(!QFileInfo::exists(strTarget + QStringLiteral(".lumo-old1")));
        QVERIFY(pDownload);
        pDownload->cancel();
        QTRY_COMPARE(ReadFile(strTarget), QByteArray("the old file"));
        QVERIFY(!QFileInfo::exists(strTarget + QStringLiteral(".lumo-old")));
    }

    // The rest of the program follows downloads through the handler: each one it took is
    // reported started once, then as it goes, then finished once, all under one id, however
    // often the engine offers it again; a declined one is not reported at all.
    void handlerReportsEachDownloadOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("ending");  // how finished reports it, empty: not at all
        QTest::newRow("completed") << QStringLiteral("/file.bin") << true << QStringLiteral("completed");
        QTest::newRow("broken off, offered again, cancelled")
            << QStringLiteral("/broken.bin") << true << QStringLiteral("not completed");
        QTest::newRow("declined") << QStringLiteral("/file.bin") << false << QString();
    }
    void handlerReportsEachDownloadOnce()
    {
        QFETCH(QString, path);
        QFETCH(bool, accept);
        QFETCH(QString, ending);
        static int s_nRow = 0;
        const QString strTarget = m_fixture.home.filePath(QStringLiteral("reported-%1.bin").arg(++s_nRow));
        int nAsked = 0;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString&) {
            ++nAsked;
            return accept ? strTarget : QString();
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        CDownloadHandler* pHandler = CDownloadHandler::Install(LumoProfile());
        QStringList events;
        QSet<quint32> ids;
        QPointer<QWebEngineDownloadRequest> pCurrent;
        auto note = [&](const QString& strEvent, QWebEngineDownloadRequest* pDownload) {
            if (events.isEmpty() || events.constLast() != strEvent)
                events << strEvent;
            ids << pDownload->id();
            pCurrent = pDownload;
        };
        const QList<QMetaObject::Connection> watch = {
            connect(pHandler, &CDownloadHandler::started, this, [&](QWebEngineDownloadRequest* p) { note(QStringLiteral("started"), p); }),
            connect(pHandler, &CDownloadHandler::progress, this, [&](QWebEngineDownloadRequest* p) { note(QStringLiteral("progress"), p); }),
            connect(pHandler, &CDownloadHandler::finished, this, [&](QWebEngineDownloadRequest* p, bool bCompleted) {
                note(bCompleted ? QStringLiteral("completed") : QStringLiteral("not completed"), p);
            })};
        const auto nBefore = m_server.m_requests.count(path);
        pView->Navigate2(m_server.Url(path));
        QTRY_COMPARE_WITH_TIMEOUT(nAsked, 1, 15000);
        if (path == QLatin1String("/broken.bin")) {
            QTRY_VERIFY_WITH_TIMEOUT(m_server.m_requests.count(path) >= nBefore + 3, 15000);
            QVERIFY(pCurrent);
            pCurrent->cancel();
        }
        if (ending.isEmpty())
            E2eLumoFixture::Js(pView, QStringLiteral("1"));
        else
            QTRY_COMPARE_WITH_TIMEOUT(events.value(events.size() - 1), ending, 15000);
        for (const QMetaObject::Connection& connection : watch)
            disconnect(connection);
        const QStringList expected = ending.isEmpty() ? QStringList() : QStringList{QStringLiteral("started"), QStringLiteral("progress"), ending};
        QCOMPARE(events, expected);
        QCOMPARE(ids.size(), ending.isEmpty() ? 0 : 1);
        QCOMPARE(nAsked, 1);
    }

    void declinedDownloadWritesNothing()
    {
        int nAsked = 0;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString&) {
            ++nAsked;
            return QString();
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(QStringLiteral("/file.bin")));
        QTRY_COMPARE(nAsked, 1);
        QVERIFY(!QFileInfo::exists(m_fixture.home.filePath(QStringLiteral("HOME/Downloads/file.bin"))));
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/a.html")));
    }

    void saveAsWritesThePage_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("save as, new file") << ID_FILE_SAVE_AS << QByteArray();
        QTest::newRow("save, over a file") << ID_FILE_SAVE << QByteArray("the old file");
    }
    void saveAsWritesThePage()
    {
        QFETCH(UINT, command);
        QFETCH(QByteArray, before);
        const QString strTarget = m_fixture.home.filePath(QStringLiteral("saved-%1.html").arg(command));
        if (!before.isEmpty()) {
            QFile file(strTarget);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        int nAsked = 0;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString&) {
            ++nAsked;
            return strTarget;
        };
        const int nReplaceAskedBefore = m_nReplaceAsked;
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QVERIFY(m_fixture.pFrame->SendCommand(command));
        QTRY_VERIFY_WITH_TIMEOUT(ReadFile(strTarget).contains("saved text"), 15000);
        QCOMPARE(nAsked, 1);
        QCOMPARE(m_nReplaceAsked - nReplaceAskedBefore, before.isEmpty() ? 0 : 1);
        QTRY_VERIFY(!QFileInfo::exists(strTarget + QStringLiteral(".lumo-old")));
    }

    void javaScriptAlertShowsADialog()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QString strShown;
        QString strCaption;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            for (QWidget* pWindow : QApplication::topLevelWidgets()) {
                auto* pDialog = qobject_cast<CPageDialog*>(pWindow);
                if (!pDialog || !pDialog->isVisible())
                    continue;
                strShown = pDialog->findChild<QLabel*>(QStringLiteral("PageMessage"))->text();
                strCaption = pDialog->windowTitle();
                pDialog->accept();
            }
        });
        closer.start(50);
        pView->Browser()->page()->runJavaScript(QStringLiteral("alert('hello from the page')"));
        QTRY_COMPARE_WITH_TIMEOUT(strShown, QStringLiteral("hello from the page"), 10000);
        QCOMPARE(strCaption, QStringLiteral("来自 http://127.0.0.1:%1 的网页消息").arg(m_server.serverPort()));
    }

    void refreshAfterRendererDied()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QWebEnginePage* pPage = pView->Browser()->page();
        const qint64 nPid = pPage->renderProcessPid();
        QVERIFY(nPid > 0);
        QSignalSpy died(pPage, &QWebEnginePage::renderProcessTerminated);
        QCOMPARE(::kill(pid_t(nPid), SIGKILL), 0);
        QVERIFY(died.wait(10000));
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [this] { m_fixture.pFrame->SendCommand(ID_VIEW_REFRESH); }));
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("document.title")).toString(), QStringLiteral("Page A"));
        QVERIFY(pPage->renderProcessPid() != nPid);
    }

private:
    // The user says yes whenever asked whether to replace a file that is there.
    void AnswerReplaceQuestions()
    {
        connect(&m_replaceAnswerer, &QTimer::timeout, this, [this] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (pBox && pBox->objectName() == QLatin1String("ConfirmReplace") && pBox->isVisible()) {
                ++m_nReplaceAsked;
                pBox->button(QMessageBox::Yes)->click();
            }
        });
        m_replaceAnswerer.start(20);
    }

    QTimer m_replaceAnswerer;
    int m_nReplaceAsked = 0;
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
    QByteArray m_download;
};

LUMO_TEST_MAIN(TstBrowserViewPages)
#include "tst_browserview_pages.moc"
