// What the running instance does with a command line that a later start handed over:
// the windows open by the one road, the main window comes to the front however it was
// (hidden for automation, minimised), and what cannot be done is reported without ending
// the instance.
#include <QMessageBox>
#include <QtTest>

#include "app/CommandLineHandover.h"
#include "e2e/e2e_httpserver.h"
#include "e2e/e2e_lumofixture.h"
#include "platform/framework/OpenFailures.h"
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

    // Starts that hand over a missing file one after another, as fast as the bus brings
    // them: one notice lists them, rather than one modal box inside the last.
    void manyMissingFilesShowOneNotice()
    {
        constexpr int kStarts = 1000;
        const auto missing = [](int i) { return QStringLiteral("/nonexistent/lumo-missing-%1.html").arg(i); };
        for (int i = 0; i < kStarts; ++i) {
            QMetaObject::invokeMethod(
                this, [path = missing(i)] { CarryOutHandedOverCommandLine({path}); }, Qt::QueuedConnection);
        }
        const QString strMore = QStringLiteral("另有 %1 个").arg(kStarts - COpenFailures::kListed);
        int nMostBoxes = 0;
        QString strText;
        bool bAnswered = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            int nBoxes = 0;
            for (QWidget* pWidget : QApplication::topLevelWidgets())
                nBoxes += qobject_cast<QMessageBox*>(pWidget) && pWidget->isVisible() ? 1 : 0;
            nMostBoxes = qMax(nMostBoxes, nBoxes);
            // Boxes inside boxes: answer them all, so that the test ends and says so.
            if (nMostBoxes > 1) {
                if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    pBox->accept();
                bAnswered = nBoxes == 0;
                return;
            }
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (pBox && pBox->text().contains(strMore)) {
                strText = pBox->text();
                bAnswered = true;
                pBox->accept();
            }
        });
        poll.start(20);
        QTRY_VERIFY_WITH_TIMEOUT(bAnswered, 120000);
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(nMostBoxes, 1);
        const QStringList lines = strText.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), COpenFailures::kListed + 1);
        QVERIFY2(lines.constFirst().contains(missing(0)), qPrintable(lines.constFirst()));
        QVERIFY2(lines.at(COpenFailures::kListed - 1).contains(missing(COpenFailures::kListed - 1)),
                 qPrintable(lines.at(COpenFailures::kListed - 1)));
        QVERIFY(m_fixture.pFrame->isVisible());
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstHandover)
#include "tst_handover.moc"
