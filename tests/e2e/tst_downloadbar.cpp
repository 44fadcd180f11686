// The download bar on the real engine: several downloads at once, each in its own row
// with its own state; cancel while one runs, open and show in its folder through the
// desktop's opener once it is done, take up a broken one again; the rows outlive the run
// in the history database until the list is cleared. Downloads here go to the options'
// folder without asking.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "browser/DownloadList.h"
#include "browser/History.h"
#include "browser/HistoryDatabase.h"
#include "browser/OptionValues.h"
#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "frame/DownloadBar.h"
#include "frame/DownloadRow.h"
#include "support/LumoTestMain.h"
#include "support/StandInPrograms.h"

namespace {
QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Attachment(const char* pszName)
{
    return QByteArray("Content-Disposition: attachment; filename=\"") + pszName + "\"\r\n";
}
}  // namespace

class TstDownloadBar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The history database first, as the program opens it before its window.
        qputenv("XDG_DATA_HOME", m_fixture.home.filePath(QStringLiteral("XDG_DATA_HOME")).toLocal8Bit());
        QVERIFY(CHistory::StartShared(m_fixture.home.filePath(QStringLiteral("history.sqlite"))));
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_strFolder = m_fixture.home.filePath(QStringLiteral("Saved"));
        QVERIFY(COptionValues::WriteText(COptionValues::kDownloadFolder, m_strFolder).Ok());
        QVERIFY(COptionValues::WriteFlag(COptionValues::kAskWhereToSave, false).Ok());
        m_body = QByteArray("0123456789").repeated(20000);
        m_server.AddHeld(QStringLiteral("/one.bin"), m_body, 50000, "application/octet-stream", Attachment("one.bin"));
        m_server.AddHeld(QStringLiteral("/two.bin"), m_body, 70000, "application/octet-stream", Attachment("two.bin"));
        m_server.AddShortAnswer(QStringLiteral("/broken.bin"), m_body, "application/octet-stream", Attachment("broken.bin"), false);
        m_pBar = m_fixture.pFrame->DownloadBar();
        QVERIFY(m_pBar);
    }
    void cleanupTestCase()
    {
        m_fixture.Stop();
        CHistory::StopShared();
    }

    void barFollowsItsKey()
    {
        QVERIFY(!m_pBar->isVisible());
        QVERIFY(m_fixture.pFrame->SendCommand(ID_VIEW_DOWNLOADS));
        QTRY_VERIFY(m_pBar->isVisible());
        QVERIFY(m_fixture.pFrame->SendCommand(ID_VIEW_DOWNLOADS));
        QTRY_VERIFY(!m_pBar->isVisible());
    }

    void twoAtOnceEachInItsRow()
    {
        CDownloadList* pList = m_pBar->List();
        const int nBefore = int(pList->Rows().size());
        CLumoView* pView = m_fixture.Open(QStringLiteral("about:blank"));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(QStringLiteral("/one.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(pList->Rows().size(), nBefore + 1, 20000);
        pView->Navigate2(m_server.Url(QStringLiteral("/two.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(pList->Rows().size(), nBefore + 2, 20000);
        // The bar comes by itself with the first download.
        QTRY_VERIFY(m_pBar->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(pList->Rows().at(nBefore).nReceived == 50000 && pList->Rows().at(nBefore + 1).nReceived == 70000, 20000);
        CDownloadRow* pOne = m_pBar->RowWidgets().at(nBefore);
        CDownloadRow* pTwo = m_pBar->RowWidgets().at(nBefore + 1);
        QCOMPARE(pOne->m_pName->text(), QStringLiteral("one.bin"));
        QCOMPARE(pTwo->m_pName->text(), QStringLiteral("two.bin"));
        QTRY_COMPARE(pOne->m_pStatus->text().section(QStringLiteral(" · "), 0, 0), QStringLiteral("48.8 KiB / 195.3 KiB"));
        QTRY_COMPARE(pTwo->m_pStatus->text().section(QStringLiteral(" · "), 0, 0), QStringLiteral("68.4 KiB / 195.3 KiB"));
        QCOMPARE(pOne->m_pProgress->value(), 250);
        QVERIFY(pOne->m_apButtons[CDownloadRow::Cancel]->isVisibleTo(pOne));
        QVERIFY(!pOne->m_apButtons[CDownloadRow::Open]->isVisibleTo(pOne));

        // One cancelled: its row says so, the other runs on.
        pOne->m_apButtons[CDownloadRow::Cancel]->click();
        QTRY_COMPARE_WITH_TIMEOUT(pOne->m_pStatus->text(), QStringLiteral("已取消"), 20000);
        QVERIFY(pOne->m_apButtons[CDownloadRow::Retry]->isVisibleTo(pOne));
        QVERIFY(pList->Rows().at(nBefore + 1).state == CDownloadList::State::Running);

        // The other done: opened and shown in its folder by the desktop's opener.
        m_server.Release(QStringLiteral("/two.bin"));
        QTRY_VERIFY_WITH_TIMEOUT(pList->Rows().at(nBefore + 1).state == CDownloadList::State::Done, 20000);
        const QString strPath = QDir(m_strFolder).filePath(QStringLiteral("two.bin"));
        QCOMPARE(ReadFile(strPath), m_body);
        QVERIFY(pTwo->m_apButtons[CDownloadRow::Open]->isVisibleTo(pTwo));
        QCOMPARE(pTwo->m_pProgress->value(), 1000);
        StandInPrograms programs;
        programs.InstallOpener();
        pTwo->m_apButtons[CDownloadRow::Open]->click();
        QTRY_COMPARE(programs.Recorded(QStringLiteral("xdg-open")), QStringList{strPath});
        QFile::remove(programs.FilePath(QStringLiteral("xdg-open")) + QStringLiteral(".args"));
        pTwo->m_apButtons[CDownloadRow::ShowInFolder]->click();
        QTRY_COMPARE(programs.Recorded(QStringLiteral("xdg-open")), QStringList{m_strFolder});
    }

    // A second download of the same name never replaces the first file.
    void sameNameTakesAFreeName()
    {
        m_server.Add(QStringLiteral("/same.bin"), "first", "application/octet-stream", Attachment("same.bin"));
        CDownloadList* pList = m_pBar->List();
        CLumoView* pView = m_fixture.Open(QStringLiteral("about:blank"));
        for (int i = 0; i < 2; ++i) {
            const int nBefore = int(pList->Rows().size());
            pView->Navigate2(m_server.Url(QStringLiteral("/same.bin")));
            QTRY_COMPARE_WITH_TIMEOUT(pList->Rows().size(), nBefore + 1, 20000);
            QTRY_VERIFY_WITH_TIMEOUT(pList->Rows().constLast().state == CDownloadList::State::Done, 20000);
        }
        QCOMPARE(pList->Rows().constLast().strPath, QDir(m_strFolder).filePath(QStringLiteral("same (1).bin")));
        QCOMPARE(ReadFile(QDir(m_strFolder).filePath(QStringLiteral("same.bin"))), QByteArray("first"));
    }

    void brokenOneTakenUpAgain()
    {
        CDownloadList* pList = m_pBar->List();
        const int nBefore = int(pList->Rows().size());
        CLumoView* pView = m_fixture.Open(QStringLiteral("about:blank"));
        pView->Navigate2(m_server.Url(QStringLiteral("/broken.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(pList->Rows().size(), nBefore + 1, 20000);
        // Broken off at least once; the engine may try again by itself, in the same row.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.m_requests.count(QStringLiteral("/broken.bin")) >= 2, 20000);
        QCOMPARE(pList->Rows().size(), nBefore + 1);
        CDownloadRow* pRow = m_pBar->RowWidgets().at(nBefore);
        if (pList->Rows().at(nBefore).state == CDownloadList::State::Running)
            pRow->m_apButtons[CDownloadRow::Cancel]->click();
        QTRY_VERIFY_WITH_TIMEOUT(pRow->m_apButtons[CDownloadRow::Retry]->isVisibleTo(pRow), 20000);
        // The server answers in full now; taken up again, the same row ends done.
        m_server.Add(QStringLiteral("/broken.bin"), m_body, "application/octet-stream", Attachment("broken.bin"));
        pRow->m_apButtons[CDownloadRow::Retry]->click();
        QTRY_VERIFY_WITH_TIMEOUT(pList->Rows().at(nBefore).state == CDownloadList::State::Done, 20000);
        QCOMPARE(pList->Rows().size(), nBefore + 1);
        QCOMPARE(ReadFile(pList->Rows().at(nBefore).strPath), m_body);
        QCOMPARE(QFileInfo(pList->Rows().at(nBefore).strPath).fileName(), QStringLiteral("broken.bin"));
    }

    // What the next run's list shows: every row, as it ended; until the list is cleared.
    void rowsOutliveTheRunUntilCleared()
    {
        CDownloadList* pList = m_pBar->List();
        QVERIFY(pList->Rows().size() >= 4);
        CHistoryDatabase::Shared()->Flush();
        CDownloadList nextRun(CHistoryDatabase::Shared());
        QCOMPARE(nextRun.Rows().size(), pList->Rows().size());
        for (int i = 0; i < nextRun.Rows().size(); ++i) {
            QCOMPARE(nextRun.Rows().at(i).strPath, pList->Rows().at(i).strPath);
            QCOMPARE(int(nextRun.Rows().at(i).state), int(pList->Rows().at(i).state));
        }
        CDownloadBar nextBar(&nextRun, nullptr);
        QCOMPARE(nextBar.RowWidgets().size(), nextRun.Rows().size());
        m_pBar->findChild<QPushButton*>(QStringLiteral("ClearList"))->click();
        QVERIFY(pList->Rows().isEmpty());
        QVERIFY(m_pBar->RowWidgets().isEmpty());
        CHistoryDatabase::Shared()->Flush();
        QVERIFY(CDownloadList(CHistoryDatabase::Shared()).Rows().isEmpty());
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
    CDownloadBar* m_pBar = nullptr;
    QString m_strFolder;
    QByteArray m_body;
};

LUMO_TEST_MAIN(TstDownloadBar)
#include "tst_downloadbar.moc"
