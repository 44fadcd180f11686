// What the running instance does with a command line that a later start handed over:
// the windows open by the one road, the main window comes to the front however it was
// (hidden for automation, minimised), and what cannot be done is reported without ending
// the instance.
#include <QtTest>

#include "app/CommandLineHandover.h"
#include "e2e/e2e_httpserver.h"
#include "e2e/e2e_lumofixture.h"
#include "support/LumoTestMain.h"
#include "support/ModalCatcher.h"

class TstHandover : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/a.html"), "<!DOCTYPE html><title>A</title>");
        m_server.Add(QStringLiteral("/b.html"), "<!DOCTYPE html><title>B</title>");
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup()
    {
        m_fixture.CloseAll();
        theApp.SetUserCtrl(true);
        m_fixture.pFrame->showNormal();
    }

    void mainWindowComesToTheFront_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("hidden, started for automation") << "hidden";
        QTest::newRow("minimised") << "minimised";
        QTest::newRow("on screen") << "shown";
    }

    void mainWindowComesToTheFront()
    {
        QFETCH(QString, state);
        CMainFrame* pFrame = m_fixture.pFrame;
        if (state == QLatin1String("hidden")) {
            pFrame->hide();
            theApp.SetUserCtrl(false);
        } else if (state == QLatin1String("minimised")) {
            pFrame->showMinimized();
        }
        const QString strA = m_server.Url(QStringLiteral("/a.html"));
        const QString strB = m_server.Url(QStringLiteral("/b.html"));
        CarryOutHandedOverCommandLine({strA, strB});
        QCOMPARE(E2eLumoFixture::TabTexts(), (QStringList{strA, strB}));
        QCOMPARE(pFrame->m_strNextURL, strB);
        QVERIFY(pFrame->isVisible());
        QVERIFY(!pFrame->isMinimized());
        // Asked for by the user now: it no longer ends with automation clients.
        QVERIFY(theApp.UserCtrl());
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.Views().constLast()->Browser()->title(), QStringLiteral("B"), 20000);
    }

    void commandLinesThatOpenNothingAreIgnored_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("automation") << QStringList{"-Automation"};
        QTest::newRow("embedding with an address") << QStringList{"-Embedding", "http://127.0.0.1:9/"};
        QTest::newRow("unregister") << QStringList{"-Unregister"};
        QTest::newRow("print") << QStringList{"-p", "/tmp/a.html"};
    }

    void commandLinesThatOpenNothingAreIgnored()
    {
        QFETCH(QStringList, arguments);
        m_fixture.pFrame->hide();
        CarryOutHandedOverCommandLine(arguments);
        QCOMPARE(m_fixture.Views().size(), 0);
        QVERIFY(!m_fixture.pFrame->isVisible());
    }

    // The open path says why; the instance and the address's window stay.
    void missingFileIsReportedAndTheInstanceStays()
    {
        ModalCatcher catcher;
        const QString strA = m_server.Url(QStringLiteral("/a.html"));
        CarryOutHandedOverCommandLine({QStringLiteral("/nonexistent/lumo-missing.html"), strA});
        QTRY_COMPARE(catcher.m_texts.size(), 1);
        QVERIFY2(catcher.m_texts.constFirst().contains(QStringLiteral("/nonexistent/lumo-missing.html")),
                 qPrintable(catcher.m_texts.constFirst()));
        QVERIFY(m_fixture.pFrame->isVisible());
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{strA});
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstHandover)
#include "tst_handover.moc"
