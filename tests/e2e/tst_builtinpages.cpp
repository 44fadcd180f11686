// Lumo's own pages under their short addresses: the start page that a fresh installation
// opens, served by the program itself, and nothing else under that scheme.
#include <QtTest>

#include "e2e/e2e_httpserver.h"
#include "e2e/e2e_lumofixture.h"
#include "browser/BrowserSettings.h"
#include "support/LumoTestMain.h"

class TstBuiltinPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.Start()); }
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

private:
    E2eLumoFixture m_fixture;
};

LUMO_TEST_MAIN(TstBuiltinPages)
#include "tst_builtinpages.moc"
