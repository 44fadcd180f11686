// The dialog a download asks with opens wide enough for its columns: a file's size and
// date show whole, not cut to "32.…KiB".
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "browser/DownloadHandler.h"
#include "support/LumoTestMain.h"
#include "support/TestHome.h"

class TestSaveDialog : public QObject {
    Q_OBJECT
private slots:
    void columnsShowWhole();
};

void TestSaveDialog::columnsShowWhole()
{
    TestHome home;
    const QString strFolder = home.Path() + QStringLiteral("/下载");
    QVERIFY(QDir().mkpath(strFolder));
    QFile file(strFolder + QStringLiteral("/一个名字相当长的已下载文件-report-2026.pdf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(33280, 'x'));
    file.close();
    QStringList cut;
    bool bSeen = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        auto* pTree = pDialog->findChild<QTreeView*>();
        if (!pTree || !pTree->isVisible() || pTree->model()->rowCount(pTree->rootIndex()) == 0)
            return;
        bSeen = true;
        QHeaderView* pHeader = pTree->header();
        cut.clear();
        for (int nColumn = 0; nColumn < pHeader->count(); ++nColumn) {
            if (pHeader->isSectionHidden(nColumn))
                continue;
            const int nNeeded = static_cast<QAbstractItemView*>(pTree)->sizeHintForColumn(nColumn);
            if (pHeader->sectionSize(nColumn) < nNeeded)
                cut << QStringLiteral("%1: %2 < %3").arg(nColumn).arg(pHeader->sectionSize(nColumn)).arg(nNeeded);
        }
        // The folder is read in the background; the columns may take a moment to follow.
        if (cut.isEmpty() || waited.elapsed() > 10000)
            pDialog->reject();
    });
    poll.start(50);
    CDownloadHandler::s_chooseSavePath = nullptr;
    QCOMPARE(CDownloadHandler::ChooseSavePath(nullptr, QStringLiteral("另存为"), strFolder + QStringLiteral("/new.pdf")), QString());
    QVERIFY(bSeen);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
}

LUMO_TEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
