// Lumo's own pages under their short addresses: the start page that a fresh installation
// opens, served by the program itself, and nothing else under that scheme.
#include <QtTest>

#include "e2e/e2e_httpserver.h"
#include "e2e/e2e_lumofixture.h"
#include "browser/BrowserSettings.h"
#include "platform/web/WebPage.h"
#include "support/LumoTestMain.h"

class TstBuiltinPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/b.html"), "<!DOCTYPE html><title>B</title>");
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup() { m_fixture.CloseAll(); }

    // The first window of a fresh installation: the tab shows the short address, the
    // page says what Lumo is and names the setting that replaces it.
    void startPageIsTheDefault()
    {
        QCOMPARE(CBrowserSettings::StartAddress(), QStringLiteral("lumo:start"));
        CLumoView* pView = m_fixture.Open(CBrowserSettings::StartAddress());
        QVERIFY(pView);
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{"lumo:start"});
        QCOMPARE(pView->Browser()->url(), QUrl(QStringLiteral("lumo:start")));
        QTRY_COMPARE(pView->Browser()->title(), QStringLiteral("欢迎使用 Lumo"));
        const QString strText = E2eLumoFixture::Js(pView, QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(strText.contains(QStringLiteral("StartAddress")), qPrintable(strText));
        QVERIFY(strText.contains(QStringLiteral("HKEY_CURRENT_USER.reg")));
    }

    void unknownPagesFail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("other name") << "lumo:nothing";
        QTest::newRow("with a query") << "lumo:start?x=1";
        QTest::newRow("resource path") << "lumo:/res/pages/start.html";
    }

    void unknownPagesFail()
    {
        QFETCH(QString, address);
        m_fixture.pFrame->OpenWindowAt(address, false);
        QCOMPARE(m_fixture.Views().size(), 1);
        CLumoView* pView = m_fixture.Views().constFirst();
        QSignalSpy spy(pView->Browser(), &QWebEngineView::loadFinished);
        QVERIFY(spy.wait(20000));
        QCOMPARE(spy.constFirst().constFirst().toBool(), false);
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{address});
    }

    // Only the program shows its own pages: a web page can neither frame them nor send
    // itself or a window it opened there; the page stays as it was. (The short lumo:
    // addresses are a local scheme, which the engine keeps from web pages itself.)
    void webPagesCannotShowProgramPages_data()
    {
        QTest::addColumn<QString>("body");    // of the web page; element "go" is clicked
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("inPopup");    // the refusal happens in the window the page opened
        const QString strSearch = QStringLiteral("qrc:/res/pages/search.html?q=%E7%99%BB%E5%BD%95");
        QTest::newRow("search page in a frame") << QStringLiteral("<iframe src=\"%1\"></iframe><button id=\"go\">go</button>").arg(strSearch)
                                                << strSearch << false;
        QTest::newRow("link to the home page") << QStringLiteral("<a id=\"go\" href=\"qrc:/res/pages/home.html\">go</a>")
                                               << QStringLiteral("qrc:/res/pages/home.html") << false;
        QTest::newRow("popup sent to the search page")
            << QStringLiteral("<button id=\"go\" onclick=\"var w = window.open('/b.html'); "
                              "setTimeout(function () { w.location = '%1'; }, 1000);\">go</button>").arg(strSearch)
            << strSearch << true;
    }
    void webPagesCannotShowProgramPages()
    {
        QFETCH(QString, body);
        QFETCH(QString, refused);
        QFETCH(bool, inPopup);
        const QString strPath = QStringLiteral("/frames-%1.html").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        m_server.Add(strPath, ("<!DOCTYPE html><meta charset=\"utf-8\"><title>Web</title>"
                               "<style>a,button{display:block;margin:10px;padding:10px;font-size:24px}</style>" + body).toUtf8());
        QList<QUrl> refusals;
        auto watch = [&](CLumoView* pView) {
            connect(static_cast<CWebPage*>(pView->Browser()->page()), &CWebPage::programPageRefused, this,
                    [&](const QUrl& url) { refusals << url; });
        };
        QMetaObject::Connection opened = connect(m_fixture.pFrame->MDIClient(), &QMdiArea::subWindowActivated, this, [&] {
            if (m_fixture.Views().size() == 2)
                watch(m_fixture.Views().last());
        });
        CLumoView* pView = m_fixture.Open(m_server.Url(strPath), false);
        QVERIFY(pView);
        watch(pView);
        QVERIFY(E2eLumoFixture::WaitForLoad(pView));
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("go")));
        QTRY_VERIFY_WITH_TIMEOUT(!refusals.isEmpty(), 15000);
        disconnect(opened);
        QCOMPARE(refusals.constFirst(), QUrl(refused));
        CLumoView* pRefusing = inPopup ? m_fixture.Views().last() : pView;
        QCOMPARE(m_fixture.Views().size(), inPopup ? 2 : 1);
        QCOMPARE(pRefusing->Browser()->url(), QUrl(m_server.Url(inPopup ? QStringLiteral("/b.html") : strPath)));
        // The program itself still shows them.
        pRefusing->Navigate2(refused);
        QTRY_COMPARE_WITH_TIMEOUT(pRefusing->Browser()->url(), QUrl(refused), 15000);
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstBuiltinPages)
#include "tst_builtinpages.moc"
