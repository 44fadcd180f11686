// The line at the top of each browser window, on the real engine: it tells the page's
// address and how far its connection can be trusted after a link, Back, an in-page jump
// and a redirect, for http, for https with a certificate the user accepted, for files and
// for Lumo's own pages; its text can be copied but not edited, and full screen hides it.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "platform/bars/MessagePane.h"
#include "platform/web/AcceptedCertificates.h"
#include "support/LumoTestMain.h"
#include "view/FrameBars.h"
#include "view/SiteLine.h"

Q_DECLARE_METATYPE(SiteMark)

namespace {
QByteArray Page(const QByteArray& title, const QByteArray& body = QByteArray())
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title>"
           "<style>a{display:block;margin:10px;padding:10px;font-size:24px}</style></head><body>"
        + body + "</body></html>";
}

const QByteArray kFirst = Page("First", "<a id=\"next\" href=\"second.html\">next</a>"
                                        "<a id=\"jump\" href=\"#part\">jump</a>"
                                        "<p id=\"part\" style=\"margin-top:3000px\">part</p>");
const QByteArray kSecond = Page("Second");
const QByteArray kThird = Page("Third");

enum class Site { Http, Https, File };
}  // namespace
Q_DECLARE_METATYPE(Site)

class TstSiteLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        for (E2eHttpServer* pServer : {&m_http, &m_https}) {
            pServer->Add(QStringLiteral("/first.html"), kFirst);
            pServer->Add(QStringLiteral("/second.html"), kSecond);
            pServer->Add(QStringLiteral("/third.html"), kThird);
            pServer->AddRedirect(QStringLiteral("/moved"), QStringLiteral("/third.html"));
            pServer->Add(QStringLiteral("/popper.html"),
                         Page("Popper", "<script>onload = function() { window.open('/third.html?from=popper'); };</script>"));
            pServer->Add(QStringLiteral("/twopops.html"),
                         Page("Two", "<script>onload = function() { window.open('/third.html?pop=1');"
                                     " window.open('/third.html?pop=2'); };</script>"));
        }
        QVERIFY(m_http.Start());
        QVERIFY(MakeCertificate());
        QVERIFY(m_https.StartTls(m_files.filePath(QStringLiteral("cert.pem")), m_files.filePath(QStringLiteral("key.pem"))));
        for (const auto& [name, body] : {std::pair{"first.html", kFirst}, std::pair{"second.html", kSecond}}) {
            QFile file(m_files.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
        }
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup() { m_fixture.CloseAll(); }

    void followsEveryNavigation_data()
    {
        QTest::addColumn<Site>("site");
        QTest::addColumn<SiteMark>("mark");
        QTest::addColumn<QString>("markText");
        QTest::newRow("http") << Site::Http << SiteMark::NotSecure << QStringLiteral("不安全");
        QTest::newRow("https, certificate accepted") << Site::Https << SiteMark::NotSecure << QStringLiteral("不安全");
        QTest::newRow("file") << Site::File << SiteMark::File << QStringLiteral("文件");
    }
    void followsEveryNavigation()
    {
        QFETCH(Site, site);
        QFETCH(SiteMark, mark);
        QFETCH(QString, markText);
        const auto address = [&](const QString& strName) -> QString {
            if (site == Site::File)
                return QUrl::fromLocalFile(m_files.path() + QLatin1Char('/')).toString() + strName;
            return (site == Site::Http ? m_http : m_https).Url(QLatin1Char('/') + strName);
        };
        CLumoView* pView = m_fixture.Open(address(QStringLiteral("first.html")), false);
        QVERIFY(pView);
        // The user's choice on the certificate error page, made here for the test.
        connect(pView->Browser()->page(), &QWebEnginePage::certificateError, this,
                [](const QWebEngineCertificateError& error) { CAcceptedCertificates::Instance()->Accept(error); });
        CSiteLine* pLine = pView->SiteLine();
        QVERIFY(pLine);
        const auto shows = [&](const QString& strName) {
            return QTest::qWaitFor([&] { return pLine->Text() == Shown(address(strName)); }, 20000);
        };
        QVERIFY2(shows(QStringLiteral("first.html")), qPrintable(pLine->Text()));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("First"), 20000);
        QCOMPARE(pLine->Mark(), mark);
        QCOMPARE(pLine->MarkLabel()->text(), markText);
        // The host stands out; the address's other parts are dimmed.
        if (site != Site::File)
            QVERIFY(pLine->AddressLabel()->text().contains(QStringLiteral("<b>127.0.0.1</b>")));

        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("next")));
        QVERIFY2(shows(QStringLiteral("second.html")), qPrintable(pLine->Text()));
        QCOMPARE(pLine->Mark(), mark);

        pView->GoBack();
        QVERIFY2(shows(QStringLiteral("first.html")), qPrintable(pLine->Text()));

        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("First"), 20000);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("jump")));
        QVERIFY2(shows(QStringLiteral("first.html#part")), qPrintable(pLine->Text()));

        if (site == Site::File)
            return;
        pView->Navigate2(address(QStringLiteral("moved")));
        QVERIFY2(shows(QStringLiteral("third.html")), qPrintable(pLine->Text()));
        QCOMPARE(pLine->Mark(), mark);
    }

    void builtinPage()
    {
        CLumoView* pView = m_fixture.Open(QStringLiteral("lumo:start"));
        QVERIFY(pView);
        CSiteLine* pLine = pView->SiteLine();
        QTRY_COMPARE(pLine->Text(), QStringLiteral("lumo:start"));
        QCOMPARE(pLine->Mark(), SiteMark::Builtin);
        QCOMPARE(pLine->MarkLabel()->text(), QStringLiteral("Lumo"));
    }

    // Selected and copied with the keyboard; keys never change it.
    void copiedNotEdited()
    {
        const QString strAddress = m_http.Url(QStringLiteral("/first.html"));
        CLumoView* pView = m_fixture.Open(strAddress);
        QVERIFY(pView);
        CSiteLine* pLine = pView->SiteLine();
        QTRY_COMPARE(pLine->Text(), strAddress);
        QVERIFY(pLine->findChildren<QLineEdit*>().isEmpty());
        QLabel* pLabel = pLine->AddressLabel();
        QApplication::clipboard()->clear();
        QVERIFY(E2eLumoFixture::Activate(m_fixture.pFrame));
        QTest::mouseClick(pLabel, Qt::LeftButton, {}, QPoint(2, pLabel->height() / 2));
        QTRY_VERIFY(pLabel->hasFocus());
        QTest::keyClick(pLabel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pLabel, QStringLiteral("typed"));
        QTest::keyClick(pLabel, Qt::Key_Backspace);
        QCOMPARE(pLine->Text(), strAddress);
        pLabel->setSelection(0, int(pLine->Text().size()));
        QTest::keyClick(pLabel, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::clipboard()->text(), strAddress);
    }

    // A window the page asked for without a click is refused; the line offers it, the
    // user's click opens it once, and the page still gets no window of its own accord.
    void blockedWindowOpensOnce()
    {
        CLumoView* pView = m_fixture.Open(m_http.Url(QStringLiteral("/popper.html")));
        QVERIFY(pView);
        QToolButton* pOffer = pView->SiteLine()->BlockedWindowButton();
        QTRY_VERIFY_WITH_TIMEOUT(pOffer->isVisible(), 20000);
        QCOMPARE(theViewManager.GetCount(), 1);
        const QString strPending = m_fixture.pFrame->PendingAddress();
        QTest::mouseClick(pOffer, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), 2, 20000);
        CLumoView* pPopup = m_fixture.Views().last();
        QTRY_COMPARE_WITH_TIMEOUT(pPopup->Browser()->url().toString(), m_http.Url(QStringLiteral("/third.html?from=popper")), 20000);
        QVERIFY(!pOffer->isVisible());
        QCOMPARE(m_fixture.pFrame->PendingAddress(), strPending);
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("window.open('/third.html') === null")).toBool(), true);
        QCOMPARE(theViewManager.GetCount(), 2);
    }

    // The status line's notice offers the same window while it shows: a click on it opens
    // the window of that notice, the last one refused, once; the page's other windows stay
    // refused, and the line's offer goes with it.
    void blockedWindowOpensFromTheNotice()
    {
        const int nBefore = theViewManager.GetCount();
        CLumoView* pView = m_fixture.Open(m_http.Url(QStringLiteral("/twopops.html")));
        QVERIFY(pView);
        CMessagePane* pPane = m_fixture.pFrame->StatusBar().MessagePane();
        QToolButton* pOffer = pView->SiteLine()->BlockedWindowButton();
        QTRY_VERIFY_WITH_TIMEOUT(pOffer->isVisible() && pOffer->toolTip().endsWith(QStringLiteral("pop=2")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pPane->IsClickable(), 20000);
        QCOMPARE(pPane->ShownMessage(), QStringLiteral("已阻止弹出窗口"));
        QCOMPARE(pPane->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(pPane->accessibleDescription(), QStringLiteral("单击打开被阻止的窗口（仅此一次）"));
        QCOMPARE(pPane->toolTip(), pPane->accessibleDescription());
        QCOMPARE(theViewManager.GetCount(), nBefore + 1);
        const QString strPending = m_fixture.pFrame->PendingAddress();
        QTest::mouseClick(pPane, Qt::LeftButton, {}, QPoint(10, pPane->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), nBefore + 2, 20000);
        CLumoView* pPopup = m_fixture.Views().last();
        QTRY_COMPARE_WITH_TIMEOUT(pPopup->Browser()->url().toString(), m_http.Url(QStringLiteral("/third.html?pop=2")), 20000);
        QCOMPARE(m_fixture.pFrame->PendingAddress(), strPending);
        // Once: the notice and the line's offer are gone, and a second click opens nothing.
        QVERIFY(!pPane->IsClickable());
        QCOMPARE(pPane->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!pOffer->isVisible());
        QTest::mouseClick(pPane, Qt::LeftButton, {}, QPoint(10, pPane->height() / 2));
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("window.open('/third.html?pop=3') === null")).toBool(), true);
        QCOMPARE(theViewManager.GetCount(), nBefore + 2);
    }

    void hiddenInFullScreen()
    {
        CLumoView* pView = m_fixture.Open(QStringLiteral("lumo:start"));
        QVERIFY(pView);
        CFrameBars* pBars = pView->TopBars();
        QTRY_VERIFY(pBars->isVisible());
        pBars->SetPageFullScreen(true);
        QVERIFY(!pBars->isVisible());
        pBars->SetPageFullScreen(false);
        QVERIFY(pBars->isVisible());
        const Qt::WindowStates before = m_fixture.pFrame->windowState();
        m_fixture.pFrame->setWindowState(before | Qt::WindowFullScreen);
        QTRY_VERIFY(!pBars->isVisible());
        m_fixture.pFrame->setWindowState(before);
        QTRY_VERIFY(pBars->isVisible());
    }

private:
    // The address as the line shows it: decoded for reading.
    static QString Shown(const QString& strAddress) { return SiteLineFor(QUrl(strAddress), false).Text(); }

    bool MakeCertificate()
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                       QStringLiteral("-keyout"), m_files.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                       m_files.filePath(QStringLiteral("cert.pem"))});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            qWarning() << "openssl:" << openssl.readAllStandardError();
            return false;
        }
        return true;
    }

    E2eLumoFixture m_fixture;
    E2eHttpServer m_http;
    E2eHttpServer m_https;
    QTemporaryDir m_files;
};

LUMO_TEST_MAIN(TstSiteLine)
#include "tst_siteline.moc"
