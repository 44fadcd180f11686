// The Favorites benchmark's driver, run by run-favorites-bench.sh.
//
//   favorites_bench tree DIR flat|nested
//       writes a Favorites tree into DIR (which must not exist): flat is one folder of
//       10,000 shortcuts, nested 20,000 shortcuts in 1,000 folders three levels deep.
//   favorites_bench menu DIR RUNS
//       builds the Favorites menu of DIR on a real main window RUNS times, each time
//       next to a plain walk of the same tree that lists every folder and opens and
//       reads every file once; prints the minimum and median of both in milliseconds,
//       and what laying out the popup and opening every submenu once cost after it.
//   favorites_bench startup
//       starts as the program does (its store and home come from the environment) and
//       prints the milliseconds from the start of main() until the first window has
//       loaded its page, and how many Favorites entries the menu holds; then ends.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "app/Lumo.h"
#include "frame/MainFrm.h"
#include "platform/startup/ApplicationStart.h"
#include "tabs/ViewManager.h"
#include "view/LumoView.h"

namespace {

constexpr int kFlatShortcuts = 10000;
constexpr int kNestedBranches = 10;  // 10 + 10 * 9 + 10 * 9 * 10 = 1,000 folders
constexpr int kShortcutsPerFolder = 20;

// What a shortcut saved by Windows holds: CRLF lines, a default section before the one
// that counts, and keys besides the address.
QByteArray ShortcutBytes(int nNumber)
{
    const QByteArray url = "http://site" + QByteArray::number(nNumber % 997) + ".example/page/"
        + QByteArray::number(nNumber) + "?from=favorites";
    return "[DEFAULT]\r\nBASEURL=" + url + "\r\n[InternetShortcut]\r\nURL=" + url
        + "\r\nIDList=\r\nHotKey=0\r\nIconIndex=0\r\n[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,2\r\n";
}

// Names as a user's list has them: Latin and Chinese, some of them equal but for case.
QString ShortcutName(int nNumber)
{
    static const char16_t* const kWords[] = {u"新闻", u"News", u"论坛", u"mail", u"Mail", u"地图", u"Docs", u"视频"};
    return QStringLiteral("%1 %2").arg(QString::fromUtf16(kWords[nNumber % 8])).arg((nNumber * 7919) % 100000, 5, 10,
                                                                                    QLatin1Char('0'))
        + QStringLiteral(".url");
}

bool WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WriteShortcuts(const QString& strFolder, int nFirst, int nCount)
{
    for (int i = nFirst; i < nFirst + nCount; ++i) {
        if (!WriteFile(strFolder + QLatin1Char('/') + ShortcutName(i), ShortcutBytes(i)))
            return false;
    }
    return true;
}

bool WriteNested(const QString& strFolder, int nDepth, int* pnNumber, int* pnFolders)
{
    const int nBranches = nDepth == 1 ? kNestedBranches - 1 : kNestedBranches;
    for (int b = 0; b < nBranches; ++b) {
        const QString strSub = strFolder + QStringLiteral("/%1 文件夹 %2").arg(nDepth).arg(b);
        if (!QDir().mkdir(strSub) || !WriteShortcuts(strSub, *pnNumber, kShortcutsPerFolder))
            return false;
        *pnNumber += kShortcutsPerFolder;
        ++*pnFolders;
        if (nDepth < 2 && !WriteNested(strSub, nDepth + 1, pnNumber, pnFolders))
            return false;
    }
    return true;
}

int MakeTree(const QString& strFolder, const QString& strKind)
{
    if (!QDir().mkpath(strFolder)) {
        std::fprintf(stderr, "favorites_bench: cannot make %s\n", qPrintable(strFolder));
        return 1;
    }
    int nNumber = 0;
    int nFolders = 0;
    bool bDone = false;
    if (strKind == QLatin1String("flat")) {
        bDone = WriteShortcuts(strFolder, 0, kFlatShortcuts);
        nNumber = kFlatShortcuts;
    } else if (strKind == QLatin1String("nested")) {
        bDone = WriteNested(strFolder, 0, &nNumber, &nFolders);
    } else {
        std::fprintf(stderr, "favorites_bench: a tree is flat or nested, not \"%s\"\n", qPrintable(strKind));
        return 2;
    }
    if (!bDone) {
        std::fprintf(stderr, "favorites_bench: writing the tree into %s failed\n", qPrintable(strFolder));
        return 1;
    }
    std::printf("shortcuts=%d\nfolders=%d\n", nNumber, nFolders);
    return 0;
}

// The plain walk: every folder listed, every regular file opened and read to its end.
qint64 RawWalk(const QByteArray& path)
{
    DIR* pDir = opendir(path.constData());
    if (!pDir)
        return 0;
    qint64 nBytes = 0;
    std::vector<QByteArray> folders;
    char buffer[4096];
    while (const dirent* pEntry = readdir(pDir)) {
        if (pEntry->d_name[0] == '.')
            continue;
        const QByteArray entryPath = path + '/' + pEntry->d_name;
        if (pEntry->d_type == DT_DIR) {
            folders.push_back(entryPath);
        } else if (pEntry->d_type == DT_REG) {
            const int nFd = ::open(entryPath.constData(), O_RDONLY | O_CLOEXEC);
            if (nFd < 0)
                continue;
            ssize_t n;
            while ((n = ::read(nFd, buffer, sizeof buffer)) > 0)
                nBytes += n;
            ::close(nFd);
        }
    }
    closedir(pDir);
    for (const QByteArray& folder : folders)
        nBytes += RawWalk(folder);
    return nBytes;
}

struct Figures {
    std::vector<double> values;
    double Min() const { return *std::min_element(values.begin(), values.end()); }
    double Median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

double Milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Opens every submenu as the user would, one after another (a submenu makes its items
// when it first opens), and counts the items.
int OpenAll(QMenu* pMenu)
{
    int nItems = 0;
    for (QAction* pAction : pMenu->actions()) {
        if (QMenu* pSubmenu = pAction->menu()) {
            emit pSubmenu->aboutToShow();
            nItems += OpenAll(pSubmenu);
        } else {
            ++nItems;
        }
    }
    return nItems;
}

int MeasureMenu(const QString& strFolder, int nRuns)
{
    CMainFrame* pFrame = theApp.CreateMainFrame();
    if (!pFrame) {
        std::fprintf(stderr, "favorites_bench: the main window did not load\n");
        return 1;
    }
    const QByteArray path = QFile::encodeName(strFolder);
    Figures raw;
    Figures build;
    Figures show;
    Figures open;
    int nEntries = 0;
    int nItems = 0;
    qint64 nBytes = 0;
    // One round of each first, so that both find the tree in the page cache.
    nBytes = RawWalk(path);
    for (int nRun = -1; nRun < nRuns; ++nRun) {
        QElapsedTimer timer;
        timer.start();
        nBytes = RawWalk(path);
        const double dRaw = Milliseconds(timer);

        auto pMenu = std::make_unique<QMenu>();
        pFrame->m_astrFavoriteURLs.clear();
        timer.restart();
        nEntries = pFrame->BuildFavoritesMenu(strFolder, 0, pMenu.get());
        const double dBuild = Milliseconds(timer);
        // What the first opening of the popup adds: the layout of its items.
        timer.restart();
        (void)pMenu->sizeHint();
        const double dShow = Milliseconds(timer);
        // And what opening every submenu once adds to the build.
        timer.restart();
        nItems = OpenAll(pMenu.get());
        const double dOpen = Milliseconds(timer);
        if (nRun >= 0) {
            raw.values.push_back(dRaw);
            build.values.push_back(dBuild);
            show.values.push_back(dShow);
            open.values.push_back(dOpen);
        }
    }
    std::printf("entries=%d\nitems=%d\nbytes=%lld\n", nEntries, nItems, static_cast<long long>(nBytes));
    std::printf("raw_ms=%.1f %.1f\nbuild_ms=%.1f %.1f\nlayout_ms=%.1f %.1f\nopen_all_ms=%.1f %.1f\n", raw.Min(),
                raw.Median(), build.Min(), build.Median(), show.Min(), show.Median(), open.Min(), open.Median());
    std::printf("ratio=%.2f\n", build.Median() / raw.Median());
    std::fflush(stdout);
    delete pFrame;
    return 0;
}

int MeasureStartup(const QElapsedTimer& sinceMain)
{
    if (!theApp.InitInstance()) {
        std::fprintf(stderr, "favorites_bench: start-up failed\n");
        return 1;
    }
    const double dWindow = Milliseconds(sinceMain);
    auto* pFrame = static_cast<CMainFrame*>(AfxGetMainWnd());
    if (theViewManager.GetCount() < 1) {
        std::fprintf(stderr, "favorites_bench: start-up opened no window\n");
        return 1;
    }
    QObject::connect(theViewManager.m_apViews.last()->Browser(), &QWebEngineView::loadFinished, pFrame,
                     [&sinceMain, dWindow, pFrame](bool) {
                         std::printf("window_ms=%.1f\nloaded_ms=%.1f\nentries=%d\n", dWindow,
                                     Milliseconds(sinceMain), int(pFrame->m_astrFavoriteURLs.size()));
                         std::fflush(stdout);
                         QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
                     });
    QTimer::singleShot(120000, qApp, [] {
        std::fprintf(stderr, "favorites_bench: the first page never loaded\n");
        QCoreApplication::exit(1);
    });
    const int nResult = theApp.Run();
    return nResult;
}

}  // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    const QString strMode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (strMode == QLatin1String("tree") && argc == 4)
        return MakeTree(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (strMode == QLatin1String("menu") && argc == 4) {
        const int nRuns = std::atoi(argv[3]);
        if (nRuns < 1) {
            std::fprintf(stderr, "favorites_bench: RUNS must be a positive number, not \"%s\"\n", argv[3]);
            return 2;
        }
        int nQtArgc = 1;
        const std::unique_ptr<QApplication> pApplication = StartApplication(nQtArgc, argv);
        return MeasureMenu(QString::fromLocal8Bit(argv[2]), nRuns);
    }
    if (strMode == QLatin1String("startup") && argc == 2) {
        // The program's own command line stays empty: start-up reads it as the shell's.
        int nQtArgc = 1;
        const std::unique_ptr<QApplication> pApplication = StartApplication(nQtArgc, argv);
        return MeasureStartup(sinceMain);
    }
    std::fprintf(stderr,
                 "usage: favorites_bench tree DIR flat|nested\n"
                 "       favorites_bench menu DIR RUNS\n"
                 "       favorites_bench startup\n");
    return 2;
}
