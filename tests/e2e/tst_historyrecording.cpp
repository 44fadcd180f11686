// What the real engine's pages leave in the history: the pages that commit in a
// window, with their later titles and their words, never the program's own or failed
// pages, nor the words of a page that asked not to be stored; the bar opens with
// Ctrl+H and opens an entry in a new window; and what one run keeps the next one has.
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

#include "browser/BrowserSettings.h"
#include "browser/History.h"
#include "browser/HistoryDatabase.h"
#include "browser/PageRecorder.h"
#include "e2e/e2e_httpserver.h"
#include "e2e/e2e_lumofixture.h"
#include "frame/HistoryBar.h"
#include "support/LumoRun.h"
#include "support/LumoTestMain.h"

namespace {
// Pages that do not forbid being stored.
const QByteArray kMayStore = "Cache-Control: private, max-age=0\r\n";
}  // namespace

class TstHistoryRecording : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_historyDir.isValid());
        CHistory::StartShared(m_historyDir.filePath(QStringLiteral("history.sqlite")));
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/a.html"), "<!DOCTYPE html><title>甲页</title><p>第一页的内容：长江大桥",
                     "text/html; charset=utf-8", kMayStore);
        m_server.Add(QStringLiteral("/retitled.html"),
                     "<!DOCTYPE html><title>旧标题</title><script>setTimeout(function(){document.title='新标题'},50)</script>");
        m_server.Add(QStringLiteral("/secret.html"), "<!DOCTYPE html><title>账户</title><p>余额秘密数字",
                     "text/html; charset=utf-8", "Cache-Control: no-store\r\n");
        m_server.Add(QStringLiteral("/hidden.html"),
                     "<!DOCTYPE html><title>隐藏</title><style>.x{color:red}</style><script>var skipped='脚本文字';</script>"
                     "<p>看得见的文字</p><div style=\"display:none\">看不见的文字</div>",
                     "text/html; charset=utf-8", kMayStore);
    }
    void cleanupTestCase()
    {
        m_fixture.Stop();
        CHistory::StopShared();
    }
    void cleanup() { m_fixture.CloseAll(); }
    // Keys reach the window's keys only while it is the active window.
    bool Activate() { return E2eLumoFixture::Activate(m_fixture.pFrame); }

    void whatIsRecorded_data();
    void whatIsRecorded();
    void laterTitleIsKept();
    void pageWordsAreFound_data();
    void pageWordsAreFound();
    void barOpensAnEntryInANewWindow();
    void nextRunHasTheHistory();

private:
    static CHistory* History() { return CHistory::Shared(); }
    QString Url(const char* psz) const { return m_server.Url(QString::fromLatin1(psz)); }
    // The page's text has been dealt with (indexed or refused) and written.
    bool OpenAndWaitForText(const QString& strUrl, bool* pIndexed)
    {
        CLumoView* pView = m_fixture.Open(strUrl, false);
        if (!pView)
            return false;
        auto* pRecorder = pView->Browser()->page()->findChild<CPageRecorder*>();
        if (!pRecorder)
            return false;
        QSignalSpy text(pRecorder, &CPageRecorder::TextRecorded);
        if (!text.wait(20000))
            return false;
        *pIndexed = text.at(0).at(1).toBool();
        History()->Database()->Flush();
        return true;
    }
    QStringList Urls(const QString& strFilter = QString()) const
    {
        QStringList astr;
        for (const CHistoryEntry& entry : History()->Entries(strFilter))
            astr << entry.strUrl;
        return astr;
    }

    QTemporaryDir m_historyDir;
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

void TstHistoryRecording::whatIsRecorded_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("a web page") << "/a.html" << true;
    QTest::newRow("the built-in start page") << "lumo:start" << false;
    QTest::newRow("a data: page") << "data:text/html,<title>d</title>x" << false;
    QTest::newRow("about:blank") << "about:blank" << false;
    QTest::newRow("nobody listens: the error page") << "http://127.0.0.1:9/down.html" << false;
}

void TstHistoryRecording::whatIsRecorded()
{
    QFETCH(QString, address);
    QFETCH(bool, recorded);
    if (address.startsWith(QLatin1Char('/')))
        address = Url(address.toLatin1().constData());
    History()->Clear();
    History()->Database()->Flush();
    CLumoView* pView = m_fixture.Open(address);
    QVERIFY(pView);
    // What the page's load left, and a later page's visit after it: the batches keep
    // their order, so the second being there means the first had its chance.
    QVERIFY(m_fixture.Open(Url("/retitled.html")));
    QTRY_VERIFY_WITH_TIMEOUT(Urls().contains(Url("/retitled.html")), 20000);
    QCOMPARE(Urls().contains(pView->Browser()->url().toString(QUrl::FullyEncoded)), recorded);
    QCOMPARE(Urls().size(), recorded ? 2 : 1);
}

void TstHistoryRecording::laterTitleIsKept()
{
    CLumoView* pView = m_fixture.Open(Url("/retitled.html"));
    QVERIFY(pView);
    QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("新标题"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(History()->Entries(QStringLiteral("retitled")).value(0).strTitle, QStringLiteral("新标题"), 20000);
}

void TstHistoryRecording::pageWordsAreFound_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("found");
    QTest::newRow("the page's own words") << "/a.html" << "长江大桥" << true;
    QTest::newRow("asked not to be stored") << "/secret.html" << "秘密数字" << false;
    QTest::newRow("visible text") << "/hidden.html" << "看得见" << true;
    QTest::newRow("no script text") << "/hidden.html" << "脚本文字" << false;
    QTest::newRow("no hidden text") << "/hidden.html" << "看不见" << false;
}

void TstHistoryRecording::pageWordsAreFound()
{
    QFETCH(QString, path);
    QFETCH(QString, words);
    QFETCH(bool, found);
    bool bIndexed = false;
    const QString strUrl = Url(path.toLatin1().constData());
    QVERIFY(OpenAndWaitForText(strUrl, &bIndexed));
    QCOMPARE(bIndexed, path != QLatin1String("/secret.html"));
    // The visit itself is kept either way.
    QVERIFY(Urls().contains(strUrl));
    const QList<CHistoryEntry> entries = History()->Entries(words);
    QCOMPARE(entries.size(), found ? 1 : 0);
    if (found) {
        QCOMPARE(entries.at(0).strUrl, strUrl);
        QVERIFY2(entries.at(0).strExcerpt.contains(words), qPrintable(entries.at(0).strExcerpt));
    }
}

void TstHistoryRecording::barOpensAnEntryInANewWindow()
{
    QVERIFY(m_fixture.Open(Url("/a.html")));
    History()->Database()->Flush();
    CMainFrame* pFrame = m_fixture.pFrame;
    pFrame->m_strNextURL = QStringLiteral("the user's own text");
    CHistoryBar* pBar = pFrame->HistoryBar();
    QVERIFY(pBar);
    QVERIFY(!pBar->isVisible());
    QVERIFY(Activate());
    QTest::keySequence(pFrame->AddressBox().lineEdit(), QKeySequence(QStringLiteral("Ctrl+H")));
    QTRY_VERIFY(pBar->isVisible());
    QCOMPARE(pFrame->dockWidgetArea(pBar), Qt::LeftDockWidgetArea);
    QCOMPARE(pBar->windowTitle(), QStringLiteral("历史记录"));
    QTRY_VERIFY(pBar->SearchField()->hasFocus());
    pBar->SearchField()->insert(QStringLiteral("甲页"));
    const int nBefore = theViewManager.GetCount();
    QTest::keyClick(pBar->SearchField(), Qt::Key_Return);
    QCOMPARE(theViewManager.GetCount(), nBefore + 1);
    CLumoView* pNew = m_fixture.Views().constLast();
    QTRY_COMPARE_WITH_TIMEOUT(pNew->Browser()->url().toString(), Url("/a.html"), 20000);
    QCOMPARE(pFrame->m_strNextURL, QStringLiteral("the user's own text"));
    QVERIFY(Activate());
    QTest::keySequence(pBar->SearchField(), QKeySequence(QStringLiteral("Ctrl+H")));
    QTRY_VERIFY(!pBar->isVisible());
    pFrame->m_strNextURL = CBrowserSettings::StartAddress();
}

// The real program, started on an address and ended through File, Exit, leaves its
// visit in its own data folder for the next run.
void TstHistoryRecording::nextRunHasTheHistory()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* pszName : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(pszName), home.filePath(QString::fromLatin1(pszName)));
    env.insert(QStringLiteral("LUMO_SMOKE"), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/lumo-no-bus"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    LumoRun lumo(env);
    lumo.Start({Url("/a.html")});
    QVERIFY2(lumo.WaitForEnd(60000), qPrintable(lumo.m_strOut + lumo.m_strErr));
    QCOMPARE(lumo.m_process.exitCode(), 0);
    CHistoryDatabase database(home.filePath(QStringLiteral("XDG_DATA_HOME/lumo/history.sqlite")));
    CHistory history(&database);
    const QList<CHistoryEntry> entries = history.Entries();
    QVERIFY2(entries.size() == 1, qPrintable(lumo.m_strOut + lumo.m_strErr));
    QCOMPARE(entries.at(0).strUrl, Url("/a.html"));
    QCOMPARE(entries.at(0).strTitle, QStringLiteral("甲页"));
}

LUMO_TEST_MAIN(TstHistoryRecording)
#include "tst_historyrecording.moc"
