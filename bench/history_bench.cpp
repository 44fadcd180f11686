// The history at full size: N visits (100,000 by default) over 90 days and M pages with
// about 10 KiB of indexed text each (20,000), in a real SQLite file. Measures, as medians:
// opening the history bar, a search keystroke on titles and addresses and on the pages'
// words, and what making the history costs the start of the program (UI thread).
//
//   history_bench [VISITS [PAGES [FOLDER]]]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "browser/History.h"
#include "browser/HistoryDatabase.h"
#include "frame/HistoryBar.h"

namespace {
const QStringList kWords = {
    QStringLiteral("天气"), QStringLiteral("预报"), QStringLiteral("新闻"), QStringLiteral("北京"), QStringLiteral("上海"),
    QStringLiteral("经济"), QStringLiteral("体育"), QStringLiteral("科技"), QStringLiteral("手机"), QStringLiteral("电脑"),
    QStringLiteral("widget"), QStringLiteral("browser"), QStringLiteral("history"), QStringLiteral("window"),
    QStringLiteral("document"), QStringLiteral("network"), QStringLiteral("database"), QStringLiteral("的"),
    QStringLiteral("我们"), QStringLiteral("今天"), QStringLiteral("市场"), QStringLiteral("价格"), QStringLiteral("学习")};

QString Words(QRandomGenerator& random, int nBytes)
{
    QString strText;
    while (strText.toUtf8().size() < nBytes) {
        strText += kWords.at(int(random.bounded(kWords.size())));
        strText += random.bounded(4) == 0 ? QStringLiteral("，") : QStringLiteral(" ");
    }
    return strText;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Ms(QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void Fill(CHistoryDatabase& database, int nVisits, int nPages)
{
    constexpr int kChunk = 5000;
    const qint64 nNow = QDateTime::currentMSecsSinceEpoch();
    for (int nFirst = 0; nFirst < nVisits; nFirst += kChunk) {
        database.Post([nFirst, nVisits, nPages, nNow](QSqlDatabase& db) {
            QRandomGenerator random(quint32(nFirst + 1));
            QSqlQuery url(db);
            url.prepare(QStringLiteral("INSERT INTO urls (id, url, host, title, visit_count, last_visit) VALUES (?, ?, ?, ?, 1, ?)"));
            QSqlQuery visit(db);
            visit.prepare(QStringLiteral("INSERT INTO visits (url_id, visit_time) VALUES (?, ?)"));
            QSqlQuery text(db);
            text.prepare(QStringLiteral("INSERT INTO page_text (rowid, title, url, body) VALUES (?, ?, ?, ?)"));
            for (int i = nFirst; i < std::min(nFirst + kChunk, nVisits); ++i) {
                const qint64 nWhen = nNow - qint64(random.bounded(90 * 24 * 3600)) * 1000;
                const QString strHost = QStringLiteral("site%1.example").arg(i % 997);
                const QString strUrl = QStringLiteral("https://%1/page/%2").arg(strHost).arg(i);
                const QString strTitle = Words(random, 40);
                url.addBindValue(i + 1);
                url.addBindValue(strUrl);
                url.addBindValue(strHost);
                url.addBindValue(strTitle);
                url.addBindValue(nWhen);
                visit.addBindValue(i + 1);
                visit.addBindValue(nWhen);
                text.addBindValue(i + 1);
                text.addBindValue(strTitle);
                text.addBindValue(strUrl);
                text.addBindValue(i < nPages ? Words(random, 10 * 1024) : QString(QStringLiteral("")));
                if (!url.exec() || !visit.exec() || !text.exec())
                    return false;
            }
            return true;
        });
        database.Flush();
    }
}
}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int nVisits = args.value(1, QStringLiteral("100000")).toInt();
    const int nPages = args.value(2, QStringLiteral("20000")).toInt();
    QTemporaryDir temp;
    const QString strFolder = args.size() > 3 ? args.at(3) : temp.path();
    const QString strPath = QDir(strFolder).filePath(QStringLiteral("history.sqlite"));
    CHistoryDatabase::AddSchema(CHistory::Schema());

    if (!QFileInfo::exists(strPath)) {
        QElapsedTimer fill;
        fill.start();
        CHistoryDatabase database(strPath);
        Fill(database, nVisits, nPages);
        std::printf("filled %d visits, %d indexed pages in %.1f s (%.0f MB)\n", nVisits, nPages, Ms(fill) / 1000,
                    double(QFileInfo(strPath).size()) / 1e6);
    }

    // What the start of the program pays on its own thread, full and empty.
    std::vector<double> startFull;
    std::vector<double> startEmpty;
    QTemporaryDir emptyDir;
    for (int i = 0; i < 5; ++i) {
        for (auto [pstrPath, pTimes] : {std::pair{&strPath, &startFull}, std::pair<const QString*, std::vector<double>*>{nullptr, &startEmpty}}) {
            const QString strOpen = pstrPath ? *pstrPath : emptyDir.filePath(QStringLiteral("e%1.sqlite").arg(i));
            QElapsedTimer timer;
            timer.start();
            CHistory* pHistory = CHistory::StartShared(strOpen);
            pHistory->Prune(90, QDateTime::currentDateTime());
            pTimes->push_back(Ms(timer));
            CHistory::StopShared();
        }
    }

    CHistory* pHistory = CHistory::StartShared(strPath);
    QMainWindow window;
    auto* pBar = new CHistoryBar(pHistory, &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, pBar);
    pBar->hide();
    window.resize(1200, 900);
    window.show();
    pHistory->Entries(QStringLiteral("x"));  // the reader connection, once

    std::vector<double> opening;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer timer;
        timer.start();
        pBar->Toggle();
        opening.push_back(Ms(timer));
        pBar->Toggle();
    }
    pBar->Toggle();
    const auto typing = [&](const QStringList& astrTyped) {
        std::vector<double> times;
        for (int n = 0; n < 3; ++n) {
            for (const QString& strTyped : astrTyped) {
                QString strSoFar;
                for (const QChar ch : strTyped) {
                    strSoFar += ch;
                    QElapsedTimer timer;
                    timer.start();
                    pBar->SearchField()->setText(strSoFar);
                    times.push_back(Ms(timer));
                }
                pBar->SearchField()->clear();
            }
        }
        return Median(times);
    };
    // Addresses and titles: what has no match in the pages' words.
    const double dTitles = typing({QStringLiteral("site12.example/page/9"), QStringLiteral("https://site5")});
    const double dText = typing({QStringLiteral("network"), QStringLiteral("天气 预报"), QStringLiteral("市场，价格")});
    const auto shown = [&](const QString& strTyped) {
        pBar->SearchField()->setText(strTyped);
        int nRows = 0;
        for (int g = 0; g < pBar->Entries()->topLevelItemCount(); ++g)
            nRows += pBar->Entries()->topLevelItem(g)->childCount();
        pBar->SearchField()->clear();
        return nRows;
    };
    std::printf("history: %d visits, %d indexed pages of ~10 KiB\n", nVisits, nPages);
    std::printf("  rows shown: all %d, \"site12\" %d, \"天气 预报\" %d\n", shown(QString()), shown(QStringLiteral("site12")),
                shown(QStringLiteral("天气 预报")));
    std::printf("  open the bar            median %.1f ms (goal <= 100)\n", Median(opening));
    std::printf("  keystroke, addresses    median %.1f ms (goal <= 30)\n", dTitles);
    std::printf("  keystroke, page words   median %.1f ms (goal <= 80)\n", dText);
    std::printf("  start-up, UI thread     median %.2f ms full, %.2f ms empty\n", Median(startFull), Median(startEmpty));
    CHistory::StopShared();
    return 0;
}
