// The Favorites popup as the main window builds it from a real folder in the test's home:
// where the folder is found, what the popup shows, what choosing an entry does, the entry
// limit, and the rebuild when the folder changes.
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frame/FavoritesMenu.h"
#include "frame/MenuEntryText.h"
#include "frame_fixture.h"
#include "platform/framework/CommandManager.h"
#include "support/LumoTestMain.h"
#include "support/Unprivileged.h"
#include "tabs/WindowTabCtrl.h"

namespace {

QByteArray Shortcut(const QByteArray& url, const QByteArray& lineEnd = "\n")
{
    return "[InternetShortcut]" + lineEnd + "URL=" + url + lineEnd;
}

// Writes each UTF-16 unit low byte first after the byte order mark, so 中 (U+4E2D) becomes 2D 4E.
// The mark is given its length explicitly, and the line ends are CRLF as in the GBK samples.
QByteArray Utf16Shortcut(const QString& strURL)
{
    const QString strText = QStringLiteral("[InternetShortcut]\r\nURL=") + strURL + QStringLiteral("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : strText) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// A submenu's entries, as it has them once it opens.
QList<QAction*> Opened(QMenu* pSubmenu)
{
    // Sending the signal by hand fills the submenu without showing it. A submenu that has not been
    // opened has no actions yet, so reading it directly would make it look empty.
    emit pSubmenu->aboutToShow();
    return pSubmenu->actions();
}

// The popup as text: submenus as title{...}, items by text, "-" before a disabled one.
QString Render(QMenu* pMenu)
{
    QStringList parts;
    for (QAction* pAction : pMenu->actions()) {
        // The comma operator in the branch below opens the submenu first and renders it second;
        // the other way round it would come out as empty braces. A submenu News with x, followed
        // by a disabled a, gives "News{x} -a".
        if (QMenu* pSubmenu = pAction->menu())
            parts.append(pSubmenu->title() + QLatin1Char('{') + (Opened(pSubmenu), Render(pSubmenu)) + QLatin1Char('}'));
        else
            parts.append((pAction->isEnabled() ? QString() : QStringLiteral("-")) + pAction->text());
    }
    return parts.join(QLatin1Char(' '));
}

// Whether the file system lists strFirst before strSecond in strFolder.
bool ListedBefore(const QString& strFolder, const QString& strFirst, const QString& strSecond)
{
    // Reads the directory with readdir because the raw listing order is what matters here; a
    // sorted listing would hide it.
    DIR* pDir = opendir(QFile::encodeName(strFolder).constData());
    if (!pDir)
        return true;
    // A name that is not found keeps -1 and so counts as listed before one that is found. With
    // positions 3 and 5 the result is true, with 5 and 3 it is false.
    int nFirst = -1;
    int nSecond = -1;
    int n = 0;
    while (const dirent* pEntry = readdir(pDir)) {
        const QString strName = QFile::decodeName(pEntry->d_name);
        if (strName == strFirst)
            nFirst = n;
        if (strName == strSecond)
            nSecond = n;
        ++n;
    }
    closedir(pDir);
    return nFirst < nSecond;
}

// "中文" and "收藏" in GBK.
const QByteArray kGbkChinese("\xD6\xD0\xCE\xC4");
const QByteArray kGbkFavorites("\xCA\xD5\xB2\xD8");

}  // namespace

// The usual order is: init makes the fixture and an empty Favorites folder, the test fills the
// folder with Write or Make, and Load then creates the frame with its popup. Files written after
// Load reach that popup through a rebuild, which the later tests wait for by signal. The exception
// is menuFromFolder, which loads first and then runs the walk itself into a popup of its own.
class TestFavoritesMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popupFromFolder();
    void submenuFilledAsItOpens();
    void menuFromFolder_data();
    void menuFromFolder();
    void toolbarArrowShowsThePopup_data();
    void toolbarArrowShowsThePopup();
    void folderLocation_data();
    void folderLocation();
    void choosingOpensOneWindow();
    void entryLimit();
    void longNamesAreShortened();
    void rebuildOnChange_data();
    void rebuildOnChange();
    void noRebuildWhilePopupOpen();
    void rebuildsASecondApart();
    void rebuildDelay_data();
    void rebuildDelay();

private:
    bool Write(const QString& strName, const QByteArray& content);
    // Carries out one line of a set-up, its words split at "|", paths below the Favorites
    // folder: "f|PATH" a shortcut whose address is its path, "txt|PATH", "nosection|PATH",
    // "nokey|PATH", "long|PATH" (an address of 3,000 bytes), "gbk|PATH" and "utf16|PATH"
    // (saved on Windows, address "http://h/中文"), "gbkname" (中文.url named in GBK),
    // "gbkdir" (收藏/x.url, the folder named in GBK), "d|PATH", "fifo|PATH",
    // "ln|TARGET|PATH", "chmod|MODE|PATH" (octal).
    bool Make(const QString& strLine);
    // pMenu as text: submenus as title{...}, items as text#entry.
    QString Numbered(QMenu* pMenu) const;
    // Without a name this is the folder itself, with no trailing slash.
    QString Favorites(const QString& strName = QString()) const
    {
        return m_pFixture->m_home.Path() + QStringLiteral("/Favorites") + (strName.isEmpty() ? QString() : QLatin1Char('/') + strName);
    }
    // Popup, Shown and Numbered all go through m_pFrame, so they may be used only after this has
    // succeeded.
    bool Load()
    {
        m_pFrame = m_pFixture->Load();
        return m_pFrame;
    }
    QMenu* Popup() const { return m_pFrame->GetMenuPopup(3); }
    // The popup as the user sees it open: its states asked of the command route first.
    QString Shown() const
    {
        m_pFrame->Commands()->UpdateCommandUI();
        return Render(Popup());
    }

    std::unique_ptr<FrameFixture> m_pFixture;
    CMainFrame* m_pFrame = nullptr;
};

void TestFavoritesMenu::init()
{
    m_pFixture = std::make_unique<FrameFixture>();
    // The folder exists before the frame loads, even in tests that put nothing into it.
    QVERIFY(QDir().mkpath(Favorites()));
}

void TestFavoritesMenu::cleanup()
{
    m_pFixture.reset();
    m_pFrame = nullptr;
    // Once the fixture is gone no top-level widget may be left. A menu or window that outlives its
    // frame fails the test that left it, instead of being taken for the active popup in a later
    // one.
    QCOMPARE(QApplication::topLevelWidgets().size() - QApplication::topLevelWidgets().count(nullptr), 0);
}

bool TestFavoritesMenu::Write(const QString& strName, const QByteArray& content)
{
    const QString strPath = Favorites(strName);
    // Creates missing parent folders, so "Sub/x.url" needs no line for "Sub" first. A failure here
    // is not checked but shows when the file cannot be opened.
    QDir().mkpath(QFileInfo(strPath).path());
    QFile file(strPath);
    // The file is flushed and closed as the function returns, so a Load that follows reads the
    // whole content.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool TestFavoritesMenu::Make(const QString& strLine)
{
    const QStringList words = strLine.split(QLatin1Char('|'));
    const QString& strVerb = words.at(0);
    // The path is the last word, which fits both "fifo|PATH" and the three-word "ln" and "chmod".
    // For "gbkname" and "gbkdir" the last word is the verb itself and this value goes unused.
    const QByteArray path = QFile::encodeName(Favorites(words.last()));
    // Using the path as the address makes expected lists easy to read: "f|News/x.url" yields the
    // address "News/x.url".
    if (strVerb == QLatin1String("f"))
        return Write(words.at(1), Shortcut(words.at(1).toUtf8(), "\r\n"));
    // The content is a valid shortcut, so when such a file is left out of the menu it is because
    // of its name.
    if (strVerb == QLatin1String("txt"))
        return Write(words.at(1), "[InternetShortcut]\nURL=text\n");
    // The key stands once before any section and once in a foreign one, and neither may be taken
    // as the address.
    if (strVerb == QLatin1String("nosection"))
        return Write(words.at(1), "URL=x\r\n[Other]\r\nURL=y\r\n");
    if (strVerb == QLatin1String("nokey"))
        return Write(words.at(1), "[InternetShortcut]\r\nIconIndex=1\r\n[Other]\r\nURL=y\r\n");
    // 9 bytes of prefix and 3,000 of x make 3,009, well above the 2,047 characters that the test
    // expects to be kept.
    if (strVerb == QLatin1String("long"))
        return Write(words.at(1), Shortcut("http://h/" + QByteArray(3000, 'x')));
    if (strVerb == QLatin1String("gbk"))
        return Write(words.at(1), Shortcut("http://h/" + kGbkChinese, "\r\n"));
    if (strVerb == QLatin1String("utf16"))
        return Write(words.at(1), Utf16Shortcut(QStringLiteral("http://h/中文")));
    // These names are put together as bytes and created with system calls, because
    // QFile::encodeName would turn a Chinese name into the file system encoding Qt uses and not
    // into GBK.
    if (strVerb == QLatin1String("gbkname") || strVerb == QLatin1String("gbkdir")) {
        QByteArray name = QFile::encodeName(Favorites()) + '/';
        if (strVerb == QLatin1String("gbkdir")) {
            name += kGbkFavorites;
            // Fails when the folder is already there, so this verb works once per Favorites
            // folder.
            if (::mkdir(name.constData(), 0700) != 0)
                return false;
            name += "/x.url";
        } else {
            name += kGbkChinese + ".url";
        }
        // The address is the verb, so "gbkname" and "gbkdir" can be told apart in the address
        // list.
        const QByteArray content = Shortcut(strVerb.toUtf8());
        const int nFd = ::open(name.constData(), O_CREAT | O_WRONLY, 0600);
        const bool bWritten = nFd >= 0 && ::write(nFd, content.constData(), size_t(content.size())) == content.size();
        // The descriptor is closed before bWritten is looked at, so a failed write leaks nothing.
        // A failed open also ends here with false, since closing -1 fails.
        return ::close(nFd) == 0 && bWritten;
    }
    if (strVerb == QLatin1String("d"))
        return QDir().mkpath(Favorites(words.at(1)));
    if (strVerb == QLatin1String("fifo"))
        return ::mkfifo(path.constData(), 0600) == 0;
    // The target is stored as given and is resolved from the folder that holds the link:
    // "ln|..|F/Up" makes F/Up lead to the Favorites folder. The target need not exist, which is
    // how the dangling link is made.
    if (strVerb == QLatin1String("ln"))
        return ::symlink(QFile::encodeName(words.at(1)).constData(), path.constData()) == 0;
    // The mode is read in base 8, so "000" takes away every permission.
    if (strVerb == QLatin1String("chmod"))
        return ::chmod(path.constData(), mode_t(words.at(1).toInt(nullptr, 8))) == 0;
    // A misspelt verb makes the set-up fail instead of quietly leaving a file out.
    return false;
}

QString TestFavoritesMenu::Numbered(QMenu* pMenu) const
{
    // Turns the command table round, from action to number, so that the text shows which command
    // an item really is and not just its name. An item that is no Favorites command of a listed
    // address comes out as "#-1". For a.url and News/x.url the text is "News{x#1} a#0".
    QHash<QAction*, int> entries;
    for (int n = 0; n < m_pFrame->m_astrFavoriteURLs.size(); ++n)
        entries.insert(m_pFrame->Commands()->Action(ID_FAVORITES_FIRST + UINT(n)), n);
    QStringList parts;
    for (QAction* pAction : pMenu->actions()) {
        if (QMenu* pSubmenu = pAction->menu())
            parts.append(pSubmenu->title() + QLatin1Char('{') + (Opened(pSubmenu), Numbered(pSubmenu)) + QLatin1Char('}'));
        else
            parts.append(pAction->text() + QLatin1Char('#') + QString::number(entries.value(pAction, -1)));
    }
    return parts.join(QLatin1Char(' '));
}

void TestFavoritesMenu::popupFromFolder()
{
    QVERIFY(Write("b.url", Shortcut("127.0.0.1:9/b")));
    QVERIFY(Write("a.url", Shortcut("127.0.0.1:9/a")));
    QVERIFY(Write("readme.txt", Shortcut("127.0.0.1:9/readme")));
    QVERIFY(Write(".h.url", Shortcut("127.0.0.1:9/hidden")));
    QVERIFY(Write("Tom & Jerry.url", Shortcut("127.0.0.1:9/tom")));
    // Saved on Windows: GBK text with CRLF, and UTF-16 with its mark.
    QVERIFY(Write("新闻/本地.url", Shortcut("127.0.0.1:9/\xD6\xD0\xCE\xC4", "\r\n")));
    QVERIFY(Write("新闻/utf16.url", Utf16Shortcut(QStringLiteral("127.0.0.1:9/中文"))));
    QVERIFY(Write("Empty/Inner/notes.txt", "x"));
    QVERIFY(Make("fifo|pipe.url"));
    QVERIFY(Make("gbkname"));
    QVERIFY(Load());
    // The collation puts Chinese names before Latin ones.
    QCOMPARE(Shown(), QStringLiteral("新闻{本地 utf16} 中文 a b Tom & Jerry"));
    // Addresses stand in number order, which differs from the order on screen. The folder's own
    // four shortcuts take 0 to 3 and the two in 新闻 take 4 and 5, although that submenu is shown
    // first.
    QCOMPARE(m_pFrame->m_astrFavoriteURLs,
             (QStringList{"gbkname", "127.0.0.1:9/a", "127.0.0.1:9/b", "127.0.0.1:9/tom", "127.0.0.1:9/中文",
                          "127.0.0.1:9/中文"}));
    // Each item is its command's one action.
    const QList<QAction*> items = Popup()->actions();
    // The submenu is item 0, so item 1 is 中文 with number 0, and item 3 is b with number 2.
    QCOMPARE(items.at(1), m_pFrame->Commands()->Action(ID_FAVORITES_FIRST));
    QCOMPARE(items.at(3), m_pFrame->Commands()->Action(ID_FAVORITES_FIRST + 2));
    // utf16 is the second entry of the submenu: four numbers used by the top level, plus one, give
    // 5.
    QCOMPARE(Opened(items.at(0)->menu()).at(1), m_pFrame->Commands()->Action(ID_FAVORITES_FIRST + 5));
}

// The numbers and addresses are all there after the build; a submenu makes its items
// when it first opens, and only then.
void TestFavoritesMenu::submenuFilledAsItOpens()
{
    QVERIFY(Make("f|a.url"));
    QVERIFY(Make("f|News/x.url"));
    QVERIFY(Make("f|News/Deep/y.url"));
    QVERIFY(Load());
    // A folder's own shortcuts are numbered before those below it: a is 0, News/x is 1 and
    // News/Deep/y is 2.
    QCOMPARE(m_pFrame->m_astrFavoriteURLs, (QStringList{"a.url", "News/x.url", "News/Deep/y.url"}));
    // Submenus come before items, so News is first even though a sorts ahead of it.
    QMenu* pNews = Popup()->actions().at(0)->menu();
    QVERIFY(pNews);
    QVERIFY(pNews->actions().isEmpty());
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
    // The second opening must find the same two entries; filling the submenu again without a check
    // would leave four.
    for (int nOpening = 0; nOpening < 2; ++nOpening) {
        pNews->popup(m_pFrame->mapToGlobal(QPoint(20, 20)));
        QTRY_VERIFY(pNews->isVisible());
        const QList<QAction*> actions = pNews->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->menu()->title(), QStringLiteral("Deep"));
        QCOMPARE(actions.at(1), m_pFrame->Commands()->Action(ID_FAVORITES_FIRST + 1));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("x"));
        QVERIFY(actions.at(1)->isEnabled());
        pNews->close();
        QTRY_VERIFY(!pNews->isVisible());
    }
    // Deep has not been opened so far; Numbered opens it here, and its item still gets the number
    // 2 given during the build.
    QCOMPARE(Numbered(Popup()), QStringLiteral("News{Deep{y#2} x#1} a#0"));
}

void TestFavoritesMenu::menuFromFolder_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("menu");
    // Addresses are joined with spaces for the comparison, so an empty one needs a visible sign.
    QTest::addColumn<QString>("urls");  // "-" for an empty address, [N] for one of N characters
    // Where the listing order decides: the two names of the Favorites folder, and what
    // the menu is when the file system lists the second one first.
    QTest::addColumn<QStringList>("either");
    QTest::addColumn<QString>("menuOther");
    QTest::addColumn<QString>("urlsOther");
    QTest::addColumn<bool>("asUser");  // permission bits must count

    // b.url is created first and still gets number 1, so the shortcuts of one folder are numbered
    // after sorting. The suffix has to match in case, which leaves out News.URL and x.Url.
    QTest::newRow("sorted; other files, hidden shortcuts, other case left out")
        << QStringList{"f|b.url", "f|a.url", "txt|readme.txt", "f|.h.url", "f|News.URL", "f|x.Url"} << "a#0 b#1"
        << "a.url b.url" << QStringList() << "" << "" << false;
    QTest::newRow("a name of just the suffix is hidden") << QStringList{"f|.url", "f|a.url"} << "a#0" << "a.url"
                                                          << QStringList() << "" << "" << false;
    QTest::newRow("ampersand kept as the mnemonic marker")
        << QStringList{"f|Tom & Jerry.url"} << "Tom & Jerry#0" << "Tom & Jerry.url" << QStringList() << "" << ""
        << false;
    QTest::newRow("submenu first, the folder's own shortcuts numbered first")
        << QStringList{"f|a.url", "f|News/x.url"} << "News{x#1} a#0" << "a.url News/x.url" << QStringList() << ""
        << "" << false;
    // A folder counts as empty when no visible shortcut lies at any depth below it. A text file or
    // a hidden shortcut does not change that.
    QTest::newRow("empty subtrees get no submenu")
        << QStringList{"d|Empty/Inner", "txt|Empty/Inner/notes.txt", "f|Empty/.h.url", "d|Bare", "f|a.url"}
        << "a#0" << "a.url" << QStringList() << "" << "" << false;
    // Numbers are given to subfolders as the walk meets them, while the menu is sorted by name.
    // With Z listed first, z gets 0 and a gets 1, yet A is shown on top. With A listed first both
    // orders agree.
    QTest::newRow("submenus sorted by name, numbered in listing order")
        << QStringList{"f|Z/z.url", "f|A/a.url"} << "A{a#1} Z{z#0}" << "Z/z.url A/a.url" << QStringList{"Z", "A"}
        << "A{a#0} Z{z#1}" << "A/a.url Z/z.url" << false;
    // Names that differ just in case compare as equal, so their order, and with it their numbers,
    // falls back on the listing.
    QTest::newRow("equal names keep listing order")
        << QStringList{"f|a.url", "f|A.url"} << "a#0 A#1" << "a.url A.url" << QStringList{"a.url", "A.url"}
        << "A#0 a#1" << "A.url a.url" << false;
    QTest::newRow("equal folder names keep listing order")
        << QStringList{"f|b/x.url", "f|B/y.url"} << "b{x#0} B{y#1}" << "b/x.url B/y.url" << QStringList{"b", "B"}
        << "B{y#0} b{x#1}" << "B/y.url b/x.url" << false;
    // The leading dot hides shortcuts but not folders.
    QTest::newRow("hidden folder gets a submenu, hidden file no item")
        << QStringList{"f|.Hidden/x.url", "f|.Hidden/.y.url"} << ".Hidden{x#0}" << ".Hidden/x.url"
        << QStringList() << "" << "" << false;
    // Opening the pipe for reading would wait for a writer, and /dev/zero never ends, so a walk
    // that opened either would hang. The device links show that the type of the target decides and
    // not that of the link.
    QTest::newRow("system entries are never opened")
        << QStringList{"fifo|p.url", "ln|/dev/zero|z.url", "ln|/dev/null|n.url", "ln|gone.url|dangling.url", "f|a.url"}
        << "a#0" << "a.url" << QStringList() << "" << "" << false;
    // The address is read from the target, so all three entries carry "Real/x.url". The linked
    // folder is walked in its own right: l gets 0, then the folder listed first gets 1 and the
    // other one 2.
    QTest::newRow("links to a shortcut and to a folder are followed")
        << QStringList{"f|Real/x.url", "ln|Real/x.url|l.url", "ln|Real|Linked"} << "Linked{x#1} Real{x#2} l#0"
        << "Real/x.url Real/x.url Real/x.url" << QStringList{"Linked", "Real"} << "Linked{x#2} Real{x#1} l#0"
        << "Real/x.url Real/x.url Real/x.url" << false;
    // Up leads to the Favorites folder and Self to F, both of which are already being walked, so
    // neither becomes a submenu.
    QTest::newRow("links back up end the walk")
        << QStringList{"f|F/x.url", "ln|..|F/Up", "ln|.|F/Self"} << "F{x#0}" << "F/x.url" << QStringList() << ""
        << "" << false;
    // Only a folder on the current path ends the walk; one seen earlier on another path is walked
    // again. With A listed first: a is 0, b through toB is 1, and toA inside it is cut because A
    // is still open. Then B is walked from the top: b is 2, and a through toA is 3.
    QTest::newRow("links around two folders end the walk")
        << QStringList{"f|A/a.url", "f|B/b.url", "ln|../B|A/toB", "ln|../A|B/toA"}
        << "A{toB{b#1} a#0} B{toA{a#3} b#2}" << "A/a.url B/b.url B/b.url A/a.url" << QStringList{"A", "B"}
        << "A{toB{b#3} a#2} B{toA{a#1} b#0}" << "B/b.url A/a.url A/a.url B/b.url" << false;
    // Permission bits do not hold back root, so this row has to run as an ordinary user.
    QTest::newRow("unreadable folder adds nothing, the walk goes on")
        << QStringList{"f|Locked/x.url", "f|Open/y.url", "chmod|000|Locked"} << "Open{y#0}" << "Open/y.url"
        << QStringList() << "" << "" << true;
    // The item comes from the file's name and needs no reading. Its empty address still takes a
    // place in the list, which keeps b at number 1.
    QTest::newRow("unreadable shortcut: its item with an empty address")
        << QStringList{"f|a.url", "f|b.url", "chmod|000|a.url"} << "a#0 b#1" << "- b.url" << QStringList() << ""
        << "" << true;
    QTest::newRow("missing section or key: an empty address")
        << QStringList{"nosection|a.url", "nokey|b.url"} << "a#0 b#1" << "- -" << QStringList() << "" << ""
        << false;
    QTest::newRow("long address cut to its buffer") << QStringList{"long|a.url"} << "a#0" << "[2047]"
                                                    << QStringList() << "" << "" << false;
    QTest::newRow("saved on Windows in GBK and UTF-16")
        << QStringList{"gbk|g.url", "utf16|u.url"} << "g#0 u#1" << "http://h/中文 http://h/中文" << QStringList()
        << "" << "" << false;
    QTest::newRow("names in GBK") << QStringList{"gbkname", "gbkdir"} << "收藏{x#1} 中文#0" << "gbkname gbkdir"
                                  << QStringList() << "" << "" << false;
    // The suffix has a meaning for files alone: a folder is walked whatever it is called, and its
    // title keeps the ".url" that an item's text loses.
    QTest::newRow("folder named like a shortcut") << QStringList{"f|x.url/y.url"} << "x.url{y#0}" << "x.url/y.url"
                                                  << QStringList() << "" << "" << false;
    QTest::newRow("nothing at all") << QStringList() << "" << "" << QStringList() << "" << "" << false;
}

// The walk on real folders, as the main window builds it into a popup of its own.
void TestFavoritesMenu::menuFromFolder()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, menu);
    QFETCH(QString, urls);
    QFETCH(QStringList, either);
    QFETCH(bool, asUser);
    // The frame comes first here because the walk is one of its methods; the files are put in
    // place afterwards.
    QVERIFY(Load());
    for (const QString& strLine : std::as_const(setup))
        QVERIFY2(Make(strLine), qPrintable(strLine));
    // Asks the real file system which of the two names it lists first and swaps in the other
    // expectation if needed, so the row does not depend on the kind of file system.
    if (!either.isEmpty() && !ListedBefore(Favorites(), either.at(0), either.at(1))) {
        QFETCH(QString, menuOther);
        QFETCH(QString, urlsOther);
        menu = menuOther;
        urls = urlsOther;
    }
    // Makes sure that the comparison below sees the addresses of this walk alone.
    m_pFrame->m_astrFavoriteURLs.clear();
    QMenu popup;
    int nNext = 0;
    {
        // The change of user lasts for the build and ends with the block, before the popup is read
        // and the fixture cleans up.
        std::unique_ptr<Unprivileged> pUser;
        if (asUser) {
            pUser = std::make_unique<Unprivileged>(m_pFixture->m_home.Path());
            if (!pUser->Effective())
                QSKIP("runs as root and cannot act as an ordinary user");
        }
        // Starts at number 0 and returns the next free number, which must equal the count of
        // addresses collected.
        nNext = m_pFrame->BuildFavoritesMenu(Favorites(), 0, &popup);
    }
    QCOMPARE(Numbered(&popup), menu);
    QStringList shown;
    for (const QString& strURL : std::as_const(m_pFrame->m_astrFavoriteURLs)) {
        // Addresses above 64 characters are given by length, so the cut one reads "[2047]" in the
        // expected text.
        shown.append(strURL.isEmpty() ? QStringLiteral("-")
                         : strURL.size() > 64 ? QStringLiteral("[%1]").arg(strURL.size())
                                              : strURL);
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), urls);
    QCOMPARE(nNext, int(m_pFrame->m_astrFavoriteURLs.size()));
}

void TestFavoritesMenu::toolbarArrowShowsThePopup_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("filled") << true << false;
    QTest::newRow("filled, a window maximised") << true << true;
    QTest::newRow("empty folder") << false << false;
}

// The arrow of the Favorites button drops the menu bar's own popup, submenus and all; an
// entry chosen from a submenu there opens its window as from the menu bar.
void TestFavoritesMenu::toolbarArrowShowsThePopup()
{
    QFETCH(bool, filled);
    QFETCH(bool, maximised);
    if (filled) {
        QVERIFY(Make("f|b.url"));
        QVERIFY(Make("f|a.url"));
        // The GBK address makes the final check also cover decoding, from the file through to the
        // opened window.
        QVERIFY(Make("gbk|News/g.url"));
    }
    QVERIFY(Load());
    m_pFrame->resize(900, 600);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
    if (maximised) {
        m_pFrame->SendCommand(ID_FILE_NEW);
        QTRY_COMPARE(FrameFixture::WindowCount(m_pFrame), 1);
        m_pFrame->MDIClient()->subWindowList().constFirst()->showMaximized();
    }
    // Counted before the click, so that the row which already has a window open shares the same
    // "one more" check.
    const int nWindows = FrameFixture::WindowCount(m_pFrame);
    m_pFrame->Commands()->UpdateCommandUI();
    QToolButton* pButton = m_pFrame->ToolBar().GetButton(8);
    QStyleOptionToolButton option;
    option.initFrom(pButton);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    const QRect rcArrow =
        pButton->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, pButton);
    // The press runs the popup's own loop; the steps below run inside it.
    QString strDropped;
    QPointer<QMenu> pDropped;
    QTimer poll;
    // Stops waiting at the 51st poll without a popup, a little over half a second after the start;
    // pDropped then stays null and the comparison below fails.
    int nPolls = 0;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu) {
            if (++nPolls > 50)
                poll.stop();
            return;
        }
        poll.stop();
        pDropped = pMenu;
        // Rendered while the popup is open, which is the state the user would see.
        strDropped = Render(pMenu);
        const QList<QAction*> actions = pMenu->actions();
        // Looks at the first entry only if there is one. In the filled rows that is the News
        // submenu, and its first item, g, is triggered before the popup closes.
        if (!actions.isEmpty() && actions.constFirst()->menu())
            Opened(actions.constFirst()->menu()).constFirst()->activate(QAction::Trigger);
        pMenu->close();
    });
    poll.start(10);
    QTest::mouseClick(pButton, Qt::LeftButton, {}, rcArrow.center());
    QTRY_VERIFY(!poll.isActive());
    if (!filled) {
        // An empty popup opens with nothing in it to choose, and keeps no item.
        QCOMPARE(pDropped.data(), Popup());
        // Render puts "-" before a disabled entry, so an entry without text leaves just that sign
        // and spaces. The text is copied because remove changes the string it is called on.
        QVERIFY2(QString(strDropped).remove(QLatin1Char('-')).trimmed().isEmpty(), qPrintable(strDropped));
        QVERIFY(Popup()->actions().isEmpty());
        QCOMPARE(FrameFixture::WindowCount(m_pFrame), nWindows);
        return;
    }
    QCOMPARE(pDropped.data(), Popup());
    QCOMPARE(strDropped, QStringLiteral("News{g} a b"));
    // Closing has to leave the popup as it was, with its submenu still filled.
    QCOMPARE(strDropped, Render(Popup()));
    QTRY_COMPARE(FrameFixture::WindowCount(m_pFrame), nWindows + 1);
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("http://h/中文"));
}

void TestFavoritesMenu::folderLocation_data()
{
    QTest::addColumn<QByteArray>("value");  // "-": no shell-folders key; "": no value
    QTest::addColumn<QString>("menu");
    QTest::newRow("no key: the home folder's") << QByteArray("-") << "home";
    QTest::newRow("no value: the home folder's") << QByteArray() << "home";
    QTest::newRow("value with a reference") << QByteArray("%HOME%/Other") << "other";
    // A folder that is named but missing gives an empty popup; the home folder's shortcuts do not
    // step in for it.
    QTest::newRow("value of a missing folder") << QByteArray("%HOME%/Missing") << "";
    QTest::newRow("value too long") << QByteArray("%HOME%/Other/" + QByteArray(250, 'x')) << "";
    QTest::newRow("expanded text too long") << QByteArray("%HOME%/Other/" + QByteArray(240, 'x') + "%LUMO_LONG%") << "";
}

void TestFavoritesMenu::folderLocation()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, menu);
    qputenv("LUMO_LONG", QByteArray(40, 'y'));
    // The two folders hold one shortcut each, with different names, so the text of the popup tells
    // which folder was found.
    QVERIFY(Write("home.url", Shortcut("h")));
    QVERIFY(QDir().mkpath(m_pFixture->m_home.Path() + "/Other"));
    QFile other(m_pFixture->m_home.Path() + "/Other/other.url");
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write(Shortcut("o")) > 0);
    other.close();
    if (value != "-") {
        // The "Personal" value is written in any case, so the key exists even in the row that has
        // no Favorites value. That keeps "no key" and "no value" two separate cases.
        QList<QPair<QByteArray, QByteArray>> values{{"Personal", "%HOME%/Documents"}};
        if (!value.isEmpty())
            values.append({"Favorites", value});
        QVERIFY(FrameFixture::WriteValues(kShellFoldersKey, values));
    }
    QVERIFY(Load());
    QCOMPARE(Shown(), menu);
}

void TestFavoritesMenu::choosingOpensOneWindow()
{
    QVERIFY(Write("a.url", Shortcut("127.0.0.1:9/a")));
    QVERIFY(Write("b.url", Shortcut("127.0.0.1:9/b")));
    QVERIFY(Load());
    // Fills the box with one list entry and some unfinished typing, so the checks at the end can
    // notice either of them being changed.
    m_pFrame->AddressBox().InsertItem(-1, QStringLiteral("typed.example"));
    m_pFrame->AddressBox().setEditText(QStringLiteral("half-typed"));
    const QString strBox = m_pFrame->AddressBox().GetWindowText();
    m_pFrame->Commands()->UpdateCommandUI();
    // Sorted by name, item 1 is b.
    Popup()->actions().at(1)->trigger();
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 1);
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("127.0.0.1:9/b"));
    QCOMPARE(theWindowTabCtrl.Window()->tabText(0), QStringLiteral("127.0.0.1:9/b"));
    QCOMPARE(m_pFrame->AddressBox().GetWindowText(), strBox);
    QCOMPARE(m_pFrame->AddressBox().GetCount(), 1);
}

// Entries past the last Favorites command are shown and reach nothing, also when their
// number belongs to another command.
void TestFavoritesMenu::entryLimit()
{
    // Two more than the 512 Favorites commands, which cover the items 0 to 511. Names are padded
    // to four digits so that the sort by name is also the sort by number; without padding s10
    // would come before s2.
    constexpr int kCount = 514;
    for (int i = 0; i < kCount; ++i)
        QVERIFY(Write(QStringLiteral("s%1.url").arg(i, 4, 10, QLatin1Char('0')), Shortcut("u" + QByteArray::number(i))));
    QVERIFY(Load());
    m_pFrame->Commands()->UpdateCommandUI();
    const QList<QAction*> items = Popup()->actions();
    QCOMPARE(items.size(), kCount);
    QCOMPARE(m_pFrame->m_astrFavoriteURLs.size(), kCount);
    QVERIFY(items.at(511)->isEnabled());
    QCOMPARE(items.at(511), m_pFrame->Commands()->Action(ID_FAVORITES_LAST));
    for (int i : {512, 513}) {
        QCOMPARE(items.at(i)->text(), QStringLiteral("s%1").arg(i, 4, 10, QLatin1Char('0')));
        QVERIFY(!items.at(i)->isEnabled());
        // Qt ignores activation of a disabled action, so this alone would not show whether
        // something is connected to it. The next line sends the signal directly, past that check,
        // and still no window may open.
        items.at(i)->activate(QAction::Trigger);
        items.at(i)->triggered();
    }
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 0);
    // The last entry within the range does open its window, which shows that the count of 0 above
    // was due to the limit.
    items.at(511)->trigger();
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 1);
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("u511"));
}

// A name as long as the file system allows keeps the menu narrower than the screen; the
// entry still opens its own shortcut and names the whole of it in its tip and status
// text. Entries that fit are as they were, and a rebuild clears what a long name left.
void TestFavoritesMenu::longNamesAreShortened()
{
    // 5 + 245 characters and ".url" make 254, which fits the usual limit of 255 bytes for a file
    // name. The folder name has 7 + 243 = 250.
    const QString strLong = QStringLiteral("Long ") + QString(245, QLatin1Char('n'));
    const QString strFolder = QStringLiteral("Folder ") + QString(243, QLatin1Char('f'));
    QVERIFY(Write(strLong + QStringLiteral(".url"), Shortcut("127.0.0.1:9/long")));
    QVERIFY(Write("short & sweet.url", Shortcut("127.0.0.1:9/short")));
    QVERIFY(Write(strFolder + QStringLiteral("/x.url"), Shortcut("127.0.0.1:9/x")));
    QVERIFY(Load());
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
    m_pFrame->Commands()->UpdateCommandUI();
    const QList<QAction*> items = Popup()->actions();
    QCOMPARE(items.size(), 3);
    QAction* pLong = items.at(1);
    // Item 0 is the submenu and "Long" sorts before "short", so the long entry is item 1.
    QCOMPARE(pLong->text(), MenuEntryText(strLong));
    QVERIFY(pLong->text().startsWith(QStringLiteral("Long nnn")));
    QVERIFY(pLong->text().contains(QStringLiteral("…")));
    QCOMPARE(pLong->statusTip(), strLong);
    QCOMPARE(pLong->toolTip(), MenuEntryTip(strLong));
    QCOMPARE(items.at(2)->text(), QStringLiteral("short & sweet"));
    // Status text is set only when the name was shortened.
    QVERIFY(items.at(2)->statusTip().isEmpty());
    QCOMPARE(items.at(0)->menu()->title(), MenuEntryText(strFolder));
    QCOMPARE(items.at(0)->statusTip(), strFolder);
    // The popup has to stay below three quarters of the screen: on one 1,920 wide, below 1,440.
    const int nScreenWidth = m_pFrame->screen()->geometry().width();
    QVERIFY2(Popup()->sizeHint().width() < nScreenWidth * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2").arg(Popup()->sizeHint().width()).arg(nScreenWidth)));
    // The tip shows where the pointer rests on the entry.
    Popup()->popup(m_pFrame->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(Popup()->isVisible());
    const QPoint at = Popup()->actionGeometry(pLong).center();
    // A tip normally needs the pointer to rest, so the event is made by hand with the entry's
    // centre in both popup and global coordinates.
    QHelpEvent help(QEvent::ToolTip, at, Popup()->mapToGlobal(at));
    QApplication::sendEvent(Popup(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), MenuEntryTip(strLong));
    QToolTip::hideText();
    Popup()->close();
    QTRY_VERIFY(!Popup()->isVisible());
    // The shortened text plays no part in opening: the address is found by the command's number.
    pLong->trigger();
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("127.0.0.1:9/long"));
    QSignalSpy rebuilt(&m_pFrame->Favorites(), &CFavoritesMenu::Rebuilt);
    // After the rename a takes over number 0 and so the very action that showed the long name.
    // Without clearing, the old status text would stay on it.
    QVERIFY(QFile::rename(Favorites(strLong + QStringLiteral(".url")), Favorites(QStringLiteral("a.url"))));
    QTRY_VERIFY(rebuilt.count() >= 1);
    QTRY_COMPARE(Popup()->actions().at(1)->text(), QStringLiteral("a"));
    QVERIFY(Popup()->actions().at(1)->statusTip().isEmpty());
}

void TestFavoritesMenu::rebuildOnChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("menu");
    // The count of addresses after the change; it starts at three, from a, b and Sub/x.
    QTest::addColumn<int>("urls");
    QTest::newRow("added") << "add c.url" << "Sub{x} a b c" << 4;
    QTest::newRow("added in a subfolder") << "add Sub/y.url" << "Sub{x y} a b" << 4;
    QTest::newRow("new subfolder") << "add New/n.url" << "New{n} Sub{x} a b" << 4;
    QTest::newRow("renamed") << "rename a.url z.url" << "Sub{x} b z" << 3;
    QTest::newRow("removed") << "remove b.url" << "Sub{x} a" << 2;
}

void TestFavoritesMenu::rebuildOnChange()
{
    QFETCH(QString, change);
    QFETCH(QString, menu);
    QVERIFY(Write("a.url", Shortcut("127.0.0.1:9/a")));
    QVERIFY(Write("b.url", Shortcut("127.0.0.1:9/b")));
    QVERIFY(Write("Sub/x.url", Shortcut("127.0.0.1:9/x")));
    QVERIFY(Load());
    QCOMPARE(Shown(), QStringLiteral("Sub{x} a b"));
    // Set up before the change, so that a quick rebuild cannot be missed.
    QSignalSpy rebuilt(&m_pFrame->Favorites(), &CFavoritesMenu::Rebuilt);
    const QStringList words = change.split(QLatin1Char(' '));
    if (words.at(0) == QLatin1String("add"))
        QVERIFY(Write(words.at(1), Shortcut("127.0.0.1:9/" + words.at(1).toUtf8())));
    else if (words.at(0) == QLatin1String("rename"))
        QVERIFY(QFile::rename(Favorites(words.at(1)), Favorites(words.at(2))));
    else
        QVERIFY(QFile::remove(Favorites(words.at(1))));
    // One change can bring more than one rebuild, for example a new folder and then the file in
    // it. The first signal may therefore come too early, and the comparison that follows keeps
    // trying until the popup has settled.
    QTRY_VERIFY(rebuilt.count() >= 1);
    QTRY_COMPARE(Shown(), menu);
    // The numbers and addresses follow the new order: the top level's own shortcuts first.
    QFETCH(int, urls);
    QCOMPARE(int(m_pFrame->m_astrFavoriteURLs.size()), urls);
    const QList<QAction*> top = Popup()->actions();
    // Items without a submenu are the top level's own shortcuts, numbered from 0. After "added"
    // these are a, b and c, so the last one must be number 2, and the x in Sub follows with 3.
    const int nTopItems = int(std::count_if(top.begin(), top.end(), [](QAction* p) { return !p->menu(); }));
    QCOMPARE(top.constLast(), m_pFrame->Commands()->Action(ID_FAVORITES_FIRST + UINT(nTopItems - 1)));
}

void TestFavoritesMenu::noRebuildWhilePopupOpen()
{
    QVERIFY(Write("a.url", Shortcut("127.0.0.1:9/a")));
    QVERIFY(Load());
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
    QSignalSpy rebuilt(&m_pFrame->Favorites(), &CFavoritesMenu::Rebuilt);
    // Tells that the change was noticed while the popup was open. Without it, a count of 0
    // rebuilds could simply mean that the test looked too soon.
    QSignalSpy postponed(&m_pFrame->Favorites(), &CFavoritesMenu::RebuildPostponed);
    Popup()->popup(m_pFrame->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(Popup()->isVisible());
    QVERIFY(Write("b.url", Shortcut("127.0.0.1:9/b")));
    QTRY_VERIFY(postponed.count() >= 1);
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(Shown(), QStringLiteral("a"));
    // Closing is enough to start the postponed rebuild; the folder is not touched again.
    Popup()->close();
    QTRY_COMPARE(rebuilt.count(), 1);
    QCOMPARE(Shown(), QStringLiteral("a b"));
}

void TestFavoritesMenu::rebuildsASecondApart()
{
    QVERIFY(Load());
    QSignalSpy rebuilt(&m_pFrame->Favorites(), &CFavoritesMenu::Rebuilt);
    QElapsedTimer clock;
    clock.start();
    QList<qint64> times;
    connect(&m_pFrame->Favorites(), &CFavoritesMenu::Rebuilt, this, [&] { times.append(clock.elapsed()); });
    // This first rebuild sets the moment from which the next one has to keep its distance.
    QVERIFY(Write("a.url", Shortcut("a")));
    QTRY_COMPARE(rebuilt.count(), 1);
    QVERIFY(Write("b.url", Shortcut("b")));
    QVERIFY(Write("c.url", Shortcut("c")));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(), QStringLiteral("a b c"), 15000);
    // b and c were written one right after the other and share a single rebuild, which makes two
    // in all.
    QCOMPARE(rebuilt.count(), 2);
    // Entry 0 is the rebuild for a, entry 1 the one for b and c.
    QVERIFY2(times.at(1) - times.at(0) >= 1000, qPrintable(QString::number(times.at(1) - times.at(0))));
}

void TestFavoritesMenu::rebuildDelay_data()
{
    QTest::addColumn<qint64>("since");
    QTest::addColumn<int>("delay");
    // The delay is what is left of 1,000 ms: 1000 - 250 = 750 and 1000 - 999 = 1. From 1,000 on it
    // stays at 0 and does not turn negative.
    QTest::newRow("just built") << qint64(0) << 1000;
    QTest::newRow("a moment ago") << qint64(250) << 750;
    QTest::newRow("almost a second") << qint64(999) << 1;
    QTest::newRow("a second") << qint64(1000) << 0;
    QTest::newRow("long ago") << qint64(60000) << 0;
    // -1 stands for no earlier build. It must give no wait, where plain subtraction would give
    // 1,001.
    QTest::newRow("never") << qint64(-1) << 0;
}

void TestFavoritesMenu::rebuildDelay()
{
    QFETCH(qint64, since);
    QFETCH(int, delay);
    // Called on the class without a frame, so the arithmetic is checked without any real waiting.
    QCOMPARE(CFavoritesMenu::RebuildDelay(since), delay);
}

LUMO_TEST_MAIN(TestFavoritesMenu)
#include "tst_favoritesmenu.moc"
