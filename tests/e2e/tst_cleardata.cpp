// Clearing browsing data from the options dialog on the real engine and the real files:
// each kind really goes, from the running program and from the disk, within its range,
// and the dialog says what went.
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>

#include "app/OptionsDlg.h"
#include "app/OptionsPrivacyPage.h"
#include "browser/History.h"
#include "browser/HistoryDatabase.h"
#include "browser/PermissionStore.h"
#include "browser/TypedUrlHistory.h"
#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "frame/HistoryBar.h"
#include "platform/web/WebEngineSetup.h"
#include "support/LumoTestMain.h"

namespace {
qint64 FolderSize(const QString& strFolder)
{
    qint64 nSize = 0;
    QDirIterator it(strFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        nSize += it.fileInfo().size();
    }
    return nSize;
}
}  // namespace

class TstClearData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(CHistory::StartShared(m_fixture.home.filePath(QStringLiteral("history.sqlite"))));
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/cookie.html"), "<!DOCTYPE html><html><head><title>Cookie</title></head><body>c</body></html>",
                     "text/html; charset=utf-8", "Set-Cookie: kept=1; Max-Age=86400; Path=/\r\n");
        m_server.Add(QStringLiteral("/check.html"), "<!DOCTYPE html><html><head><title>Check</title></head><body>k</body></html>");
        // A page the cache may keep, with an image of some size.
        m_server.Add(QStringLiteral("/cached.html"),
                     "<!DOCTYPE html><html><head><title>Cached</title></head><body><img src=\"/big.png\"></body></html>",
                     "text/html; charset=utf-8", "Cache-Control: max-age=86400\r\n");
        m_server.Add(QStringLiteral("/big.png"), QByteArray(300000, 'p'), "image/png", "Cache-Control: max-age=86400\r\n");
    }
    void cleanupTestCase()
    {
        m_fixture.Stop();
        CHistory::StopShared();
    }
    void cleanup()
    {
        delete COptionsDlg::Current();
        m_fixture.CloseAll();
    }

    void everyKindGoes()
    {
        QVERIFY(m_fixture.Open(m_server.Url(QStringLiteral("/cookie.html"))));
        // The cache keeps what a page showed once the page has moved on.
        CLumoView* pCheck = m_fixture.Open(m_server.Url(QStringLiteral("/cached.html")));
        QVERIFY(pCheck);
        QVERIFY(E2eLumoFixture::WaitForLoad(pCheck, [&] { pCheck->Navigate2(m_server.Url(QStringLiteral("/check.html"))); }));
        QCOMPARE(E2eLumoFixture::Js(pCheck, QStringLiteral("document.cookie")).toString(), QStringLiteral("kept=1"));
        QVERIFY(CTypedUrlHistory::Record(m_server.Url(QStringLiteral("/check.html"))));
        m_fixture.pFrame->AddressBox().InsertItem(-1, m_server.Url(QStringLiteral("/check.html")));
        const QUrl origin(m_server.Url(QString()));
        QVERIFY(CPermissionStore::Remember(origin, EPermission::Geolocation, true));
        QTRY_VERIFY_WITH_TIMEOUT(CHistory::Shared()->Entries().size() >= 3, 20000);
        const QString strCache = EngineCacheFolder();
        // The engine writes its cache to disk a little later, and on a loaded machine it may
        // keep it in memory a long while; the folder is measured when it has it.
        const bool bCacheOnDisk = QTest::qWaitFor([&] { return FolderSize(strCache) > 250000; }, 30000);
        if (!bCacheOnDisk)
            qWarning("the engine kept its cache in memory; only the engine's side of clearing it is checked");
        const qint64 nCacheBefore = FolderSize(strCache);
        const int nImageRequests = int(m_server.m_requests.count(QStringLiteral("/big.png")));
        CHistoryBar* pHistoryBar = m_fixture.pFrame->HistoryBar();
        QVERIFY(pHistoryBar);
        pHistoryBar->show();
        QTRY_VERIFY(pHistoryBar->Entries()->topLevelItemCount() > 0);

        COptionsDlg* pDlg = COptionsDlg::Show(m_fixture.pFrame, COptionsDlg::Privacy);
        auto* pPage = static_cast<COptionsPrivacyPage*>(pDlg->PageAt(COptionsDlg::Privacy));
        for (QCheckBox* pBox : pPage->m_apKinds)
            pBox->setChecked(true);
        pPage->m_pRange->setCurrentIndex(int(ClearRange::All));
        pPage->m_pClear->click();
        const QString strReport = pPage->m_pResult->text();
        QVERIFY2(strReport.startsWith(QStringLiteral("已清除：")), qPrintable(strReport));
        for (const QString& strPart : {QStringLiteral("条历史记录"), QStringLiteral("1 个输入过的地址"), QStringLiteral("个 Cookie"),
                                       QStringLiteral("缓存"), QStringLiteral("1 项网站权限")})
            QVERIFY2(strReport.contains(strPart), qPrintable(strReport));

        // The history: gone from the file, and the bar shows nothing.
        CHistory::Shared()->Database()->Flush();
        QTRY_VERIFY_WITH_TIMEOUT(CHistory::Shared()->Entries().isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(pHistoryBar->Entries()->topLevelItemCount(), 0, 10000);
        // Typed addresses, from the store and from the address box.
        QVERIFY(CTypedUrlHistory::Read().isEmpty());
        QCOMPARE(m_fixture.pFrame->AddressBox().GetCount(), 0);
        // Remembered permissions.
        QVERIFY(CPermissionStore::List().isEmpty());
        // The cache folder shrinks, and the engine asks the server again for what it had kept.
        if (bCacheOnDisk)
            QTRY_VERIFY_WITH_TIMEOUT(FolderSize(strCache) < nCacheBefore - 200000, 30000);
        QVERIFY(E2eLumoFixture::WaitForLoad(pCheck, [&] { pCheck->Navigate2(m_server.Url(QStringLiteral("/cached.html"))); }));
        QTRY_COMPARE_WITH_TIMEOUT(int(m_server.m_requests.count(QStringLiteral("/big.png"))), nImageRequests + 1, 20000);
        // The cookie: gone from the engine, so the page no longer has it.
        QVERIFY(E2eLumoFixture::WaitForLoad(pCheck, [&] { pCheck->Navigate2(m_server.Url(QStringLiteral("/check.html"))); }));
        QTRY_COMPARE_WITH_TIMEOUT(E2eLumoFixture::Js(pCheck, QStringLiteral("document.cookie")).toString(), QString(), 10000);
    }

    // The last hour takes visits of the last hour and leaves the older ones.
    void rangeLeavesOlderVisits()
    {
        CHistory::Shared()->Clear();
        CHistory::Shared()->Database()->Flush();
        QVERIFY(m_fixture.Open(m_server.Url(QStringLiteral("/check.html"))));
        QTRY_VERIFY_WITH_TIMEOUT(!CHistory::Shared()->Entries().isEmpty(), 20000);
        const qint64 nOld = QDateTime::currentDateTime().addSecs(-3 * 3600).toMSecsSinceEpoch();
        CHistory::Shared()->Database()->Post([nOld](QSqlDatabase& db) {
            QSqlQuery url(db);
            url.prepare(QStringLiteral("INSERT INTO urls (url, host, title, visit_count, last_visit) VALUES (?, ?, ?, 1, ?)"));
            for (const QVariant& value : {QVariant(QStringLiteral("http://old.example/")), QVariant(QStringLiteral("old.example")),
                                          QVariant(QStringLiteral("Old")), QVariant(nOld)})
                url.addBindValue(value);
            QSqlQuery visit(db);
            visit.prepare(QStringLiteral("INSERT INTO visits (url_id, visit_time) VALUES (last_insert_rowid(), ?)"));
            visit.addBindValue(nOld);
            return url.exec() && visit.exec();
        });
        CHistory::Shared()->Database()->Flush();
        QCOMPARE(CHistory::Shared()->Entries().size(), 2);
        COptionsDlg* pDlg = COptionsDlg::Show(m_fixture.pFrame, COptionsDlg::Privacy);
        auto* pPage = static_cast<COptionsPrivacyPage*>(pDlg->PageAt(COptionsDlg::Privacy));
        for (QCheckBox* pBox : pPage->m_apKinds)
            pBox->setChecked(pBox->objectName() == QLatin1String("ClearHistory"));
        pPage->m_pRange->setCurrentIndex(int(ClearRange::LastHour));
        pPage->m_pClear->click();
        QCOMPARE(pPage->m_pResult->text(), QStringLiteral("已清除：1 条历史记录。"));
        CHistory::Shared()->Database()->Flush();
        const QList<CHistoryEntry> entries = CHistory::Shared()->Entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.constFirst().strUrl, QStringLiteral("http://old.example/"));
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstClearData)
#include "tst_cleardata.moc"
