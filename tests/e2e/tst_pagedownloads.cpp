// A page that starts downloads by itself, without end (a new frame on a download address
// every 300 ms), on the real engine from a local server: the save dialog names the page,
// only one is ever open, and once the user cancels it, the page's next downloads (those
// it asked for meanwhile too) are refused with a notice in the status bar. A click of the user's on a download link still gets its
// dialog, and saves.
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "browser/DownloadHandler.h"
#include "platform/bars/MessagePane.h"
#include "platform/bars/StatusBar.h"
#include "platform/web/WebEngineSetup.h"
#include "res/StringTable.h"
#include "support/LumoTestMain.h"
#include "support/TraceCatcher.h"

namespace {

// The save dialogs as the user sees them: how many are open at once, at most, what they
// say, and the user's answer to each, one after another.
class SaveDialogWatch : public QObject {
public:
    // An answer gets the dialog and returns true once it has answered it.
    using Answer = std::function<bool(QFileDialog*)>;

    SaveDialogWatch()
    {
        connect(&m_timer, &QTimer::timeout, this, &SaveDialogWatch::Poll);
        m_timer.start(20);
    }

    void Then(Answer answer) { m_answers.append(std::move(answer)); }

    int m_nMostOpen = 0;
    QStringList m_titles;  // of each dialog, in the order they came

private:
    void Poll()
    {
        QList<QFileDialog*> open;
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (auto* pDialog = qobject_cast<QFileDialog*>(pWidget);
                pDialog && pDialog->isVisible() && pDialog->objectName() == QLatin1String("SaveDownload"))
                open.append(pDialog);
        }
        m_nMostOpen = qMax(m_nMostOpen, int(open.size()));
        for (QFileDialog* pDialog : std::as_const(open)) {
            if (!m_seen.contains(pDialog)) {
                m_seen.append(pDialog);
                m_titles.append(pDialog->windowTitle());
            }
        }
        if (open.isEmpty())
            return;
        // A dialog nobody expected is cancelled, so that the test goes on to say so.
        if (m_answers.isEmpty()) {
            open.constLast()->reject();
            return;
        }
        // The answers live in this object: one that closes the dialog may come back here.
        const Answer answer = m_answers.constFirst();
        if (answer(open.constLast()))
            m_answers.removeFirst();
    }

    QTimer m_timer;
    QList<Answer> m_answers;
    QList<QPointer<QFileDialog>> m_seen;
};

}  // namespace

class TstPageDownloads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/file.bin"), "the file's content", "application/octet-stream",
                     "Content-Disposition: attachment; filename=\"file.bin\"\r\n");
        m_server.Add(QStringLiteral("/flood.html"),
                     "<!DOCTYPE html><html><head><title>Flood</title></head><body>"
                     "<a id='link' href='/file.bin?click' style='display:block;width:300px;height:60px'>file</a>"
                     "<script>var n = 0; setInterval(function () {"
                     "  var frame = document.createElement('iframe');"
                     "  frame.src = '/file.bin?frame' + (n++); frame.width = 10; frame.height = 10;"
                     "  document.body.appendChild(frame); }, 300);</script></body></html>");
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup()
    {
        CDownloadHandler::s_chooseSavePath = nullptr;
        m_fixture.CloseAll();
    }

    void pageThatDownloadsWithoutEnd()
    {
        TraceCatcher trace;
        CDownloadHandler::s_chooseSavePath = nullptr;
        CDownloadHandler* pHandler = CDownloadHandler::Install(LumoProfile());
        QSignalSpy requested(pHandler, &CDownloadHandler::requested);
        const QString strOrigin = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
        const QString strCaption = ResourceString(IDS_DOWNLOAD_FROM_PAGE).arg(strOrigin);
        SaveDialogWatch watch;
        // The user thinks for two seconds over the first dialog, then cancels it. While a
        // download waits for its answer the engine starts nothing more for the page (its
        // frames wait), and afterwards offers what the page asked for meanwhile. The two
        // seconds are the user's, not a wait for the program: any length will do.
        QElapsedTimer shown;
        watch.Then([&](QFileDialog* pDialog) {
            if (!shown.isValid())
                shown.start();
            if (shown.elapsed() < 2000)
                return false;
            pDialog->reject();
            return true;
        });
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/flood.html")));
        QVERIFY(pView);
        QTRY_COMPARE_WITH_TIMEOUT(watch.m_titles.size(), 1, 30000);
        QCOMPARE(watch.m_titles.constFirst(), strCaption);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 30000);
        QCOMPARE(watch.m_nMostOpen, 1);

        // Refused from now on: no dialog, the notice instead, and a trace line each.
        const QString strNotice = ResourceString(IDS_DOWNLOADS_REFUSED).arg(strOrigin);
        const int nAfterCancel = int(requested.count());
        QTRY_VERIFY_WITH_TIMEOUT(requested.count() >= nAfterCancel + 3, 30000);
        QCOMPARE(watch.m_titles.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.pFrame->StatusBar().MessagePane()->ShownMessage(), strNotice, 30000);
        QVERIFY(trace.lines().filter(QStringLiteral("Refused a download that a page started by itself: ")
                                     + strOrigin + QStringLiteral("/file.bin?frame")).size() >= 2);

        // The user's own click on the link: its dialog, naming the page, and the file saved.
        const QString strTarget = m_fixture.home.filePath(QStringLiteral("chosen.bin"));
        watch.Then([&](QFileDialog* pDialog) {
            // The whole path typed into the name box, then Enter, as a user does; a dialog
            // still busy with its folder may not take it yet, and then it is typed again.
            auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!pName || !pName->isVisible())
                return false;
            pName->setText(strTarget);
            QTest::keyClick(pName, Qt::Key_Return);
            return !pDialog->isVisible();
        });
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("link")));
        QTRY_COMPARE_WITH_TIMEOUT(watch.m_titles.size(), 2, 30000);
        QCOMPARE(watch.m_titles.at(1), strCaption);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(strTarget).size() == qint64(qstrlen("the file's content")), 30000);
        // The page's own downloads are still refused after the user's.
        const int nAfterSave = int(requested.count());
        QTRY_VERIFY_WITH_TIMEOUT(requested.count() >= nAfterSave + 2, 30000);
        QCOMPARE(watch.m_titles.size(), 2);
        QCOMPARE(watch.m_nMostOpen, 1);
        // The page goes before its window: this engine may still offer a download of a
        // page whose window has closed, with a page it can no longer name.
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [pView] { pView->Navigate2(QStringLiteral("about:blank")); }));
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstPageDownloads)
#include "tst_pagedownloads.moc"
