// Links in a page to addresses that the engine cannot show (mailto:, tel:, magnet: ...):
// a click hands them to the desktop's opener, here a stand-in program; without an opener
// the launcher's message says so; a page that goes there on its own starts nothing, and
// ordinary links never reach the desktop.

#include "controls/HyperLink.h"
#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "platform/shell/ProcessStart.h"
#include "support/LumoTestMain.h"
#include "support/ModalCatcher.h"
#include "support/StandInPrograms.h"

namespace {
QByteArray Page(const QByteArray& title, const QByteArray& body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title>"
           "<style>a{display:block;margin:20px;padding:20px;font-size:30px}</style></head><body>"
        + body + "</body></html>";
}

const QString kMail = QStringLiteral("mailto:maker@corvel.example?subject=Hello%20Lumo");
}  // namespace

class TestExternalLinks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/links.html"),
                     Page("Links", "<a id=\"mail\" href=\"" + kMail.toUtf8() + "\">mail</a>"
                                   "<a id=\"tel\" href=\"tel:+4912345\">call</a>"
                                   "<a id=\"magnet\" href=\"magnet:?xt=urn:btih:0123456789abcdef\">magnet</a>"
                                   "<a id=\"web\" href=\"/b.html\">web</a>"));
        m_server.Add(QStringLiteral("/b.html"), Page("Page B", ""));
        m_server.Add(QStringLiteral("/unprompted.html"),
                     Page("Unprompted", "<script>onload = function() { location.href = '" + kMail.toUtf8()
                                            + "'; setTimeout(function() { location.href = '/b.html'; }, 0); };</script>"));
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void init() { m_pPrograms = std::make_unique<StandInPrograms>(); }
    void cleanup()
    {
        m_fixture.CloseAll();
        m_pPrograms.reset();
    }

    void clickedLinkGoesToTheOpener_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("address");
        QTest::newRow("mailto") << QStringLiteral("mail") << kMail;
        QTest::newRow("tel") << QStringLiteral("tel") << QStringLiteral("tel:+4912345");
        QTest::newRow("magnet") << QStringLiteral("magnet") << QStringLiteral("magnet:?xt=urn:btih:0123456789abcdef");
    }
    void clickedLinkGoesToTheOpener()
    {
        QFETCH(QString, element);
        QFETCH(QString, address);
        m_pPrograms->InstallOpener();
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/links.html")));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::Click(pView, element));
        QTRY_COMPARE_WITH_TIMEOUT(m_pPrograms->Recorded(QStringLiteral("xdg-open")), QStringList{address}, 10000);
        // The page stays where it was.
        QCOMPARE(pView->Browser()->url(), QUrl(m_server.Url(QStringLiteral("/links.html"))));
        QCOMPARE(theViewManager.GetCount(), 1);
    }

    void withoutOpenerTheMessageSaysSo()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/links.html")));
        QVERIFY(pView);
        ModalCatcher catcher;
        const std::uint64_t nStarts = ProcessStartCount();
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("mail")));
        QTRY_COMPARE_WITH_TIMEOUT(catcher.m_texts, QStringList{CHyperLink::OpenErrorText(31)}, 10000);
        QCOMPARE(catcher.m_titles, QStringList{QStringLiteral("Lumo")});
        QCOMPARE(ProcessStartCount(), nStarts);
    }

    void ordinaryLinkStaysInTheBrowser()
    {
        m_pPrograms->InstallOpener();
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/links.html")));
        QVERIFY(pView);
        const std::uint64_t nStarts = ProcessStartCount();
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [&] { QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("web"))); }));
        QCOMPARE(pView->Browser()->url(), QUrl(m_server.Url(QStringLiteral("/b.html"))));
        QCOMPARE(ProcessStartCount(), nStarts);
    }

    // The engine refuses such an address by itself when no click asked for it; the page
    // then goes on to an ordinary one, and by the time that has loaded the refused
    // address would have reached the opener.
    void pageCannotGoThereByItself()
    {
        m_pPrograms->InstallOpener();
        const std::uint64_t nStarts = ProcessStartCount();
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/unprompted.html")));
        QVERIFY(pView);
        if (pView->Browser()->url().path() != QLatin1String("/b.html"))
            QVERIFY(E2eLumoFixture::WaitForLoad(pView));
        QCOMPARE(pView->Browser()->url(), QUrl(m_server.Url(QStringLiteral("/b.html"))));
        QCOMPARE(ProcessStartCount(), nStarts);
        QVERIFY(!m_pPrograms->Ran(QStringLiteral("xdg-open")));
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
    std::unique_ptr<StandInPrograms> m_pPrograms;
};

LUMO_TEST_MAIN(TestExternalLinks)

#include "tst_externallinks.moc"
