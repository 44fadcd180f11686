// The Favorites popup as the main window builds it from a real folder in the test's home:
// where the folder is found, what the popup shows, what choosing an entry does, the entry
// limit, and the rebuild when the folder changes.
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include "frame/FavoritesMenu.h"
#include "frame_fixture.h"
#include "platform/framework/CommandManager.h"
#include "support/LumoTestMain.h"
#include "tabs/WindowTabCtrl.h"

namespace {

QByteArray Shortcut(const QByteArray& url, const QByteArray& lineEnd = "\n")
{
    return "[InternetShortcut]" + lineEnd + "URL=" + url + lineEnd;
}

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

// The popup as text: submenus as title{...}, items by text, "-" before a disabled one.
QString Render(QMenu* pMenu)
{
    QStringList parts;
    for (QAction* pAction : pMenu->actions()) {
        if (QMenu* pSubmenu = pAction->menu())
            parts.append(pSubmenu->title() + QLatin1Char('{') + Render(pSubmenu) + QLatin1Char('}'));
        else
            parts.append((pAction->isEnabled() ? QString() : QStringLiteral("-")) + pAction->text());
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

class TestFavoritesMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popupFromFolder();
    void folderLocation_data();
    void folderLocation();
    void choosingOpensOneWindow();
    void entryLimit();
    void rebuildOnChange_data();
    void rebuildOnChange();
    void noRebuildWhilePopupOpen();
    void rebuildsASecondApart();
    void rebuildDelay_data();
    void rebuildDelay();

private:
    bool Write(const QString& strName, const QByteArray& content);
    QString Favorites(const QString& strName = QString()) const
    {
        return m_pFixture->m_home.Path() + QStringLiteral("/Favorites") + (strName.isEmpty() ? QString() : QLatin1Char('/') + strName);
    }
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
    QVERIFY(QDir().mkpath(Favorites()));
}

void TestFavoritesMenu::cleanup()
{
    m_pFixture.reset();
    m_pFrame = nullptr;
    QCOMPARE(QApplication::topLevelWidgets().size() - QApplication::topLevelWidgets().count(nullptr), 0);
}

bool TestFavoritesMenu::Write(const QString& strName, const QByteArray& content)
{
    const QString strPath = Favorites(strName);
    QDir().mkpath(QFileInfo(strPath).path());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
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
    QVERIFY(Load());
    QCOMPARE(Shown(), QStringLiteral("新闻{本地 utf16} a b Tom && Jerry"));
    QCOMPARE(m_pFrame->m_astrFavoriteURLs,
             (QStringList{"127.0.0.1:9/a", "127.0.0.1:9/b", "127.0.0.1:9/tom", "127.0.0.1:9/中文",
                          "127.0.0.1:9/中文"}));
    // Each item is its command's one action.
    const QList<QAction*> items = Popup()->actions();
    QCOMPARE(items.at(1), m_pFrame->Commands()->Action(ID_FAVORITES_FIRST));
    QCOMPARE(items.at(3), m_pFrame->Commands()->Action(ID_FAVORITES_FIRST + 2));
    QCOMPARE(items.at(0)->menu()->actions().at(1), m_pFrame->Commands()->Action(ID_FAVORITES_FIRST + 4));
}

void TestFavoritesMenu::folderLocation_data()
{
    QTest::addColumn<QByteArray>("value");  // "-": no shell-folders key; "": no value
    QTest::addColumn<QString>("menu");
    QTest::newRow("no key: the home folder's") << QByteArray("-") << "home";
    QTest::newRow("no value: the home folder's") << QByteArray() << "home";
    QTest::newRow("value with a reference") << QByteArray("%HOME%/Other") << "other";
    QTest::newRow("value of a missing folder") << QByteArray("%HOME%/Missing") << "";
    QTest::newRow("value too long") << QByteArray("%HOME%/Other/" + QByteArray(250, 'x')) << "";
    QTest::newRow("expanded text too long") << QByteArray("%HOME%/Other/" + QByteArray(240, 'x') + "%LUMO_LONG%") << "";
}

void TestFavoritesMenu::folderLocation()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, menu);
    qputenv("LUMO_LONG", QByteArray(40, 'y'));
    QVERIFY(Write("home.url", Shortcut("h")));
    QVERIFY(QDir().mkpath(m_pFixture->m_home.Path() + "/Other"));
    QFile other(m_pFixture->m_home.Path() + "/Other/other.url");
    QVERIFY(other.open(QIODevice::WriteOnly) && other.write(Shortcut("o")) > 0);
    other.close();
    if (value != "-") {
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
    m_pFrame->AddressBox().InsertItem(-1, QStringLiteral("typed.example"));
    m_pFrame->AddressBox().setEditText(QStringLiteral("half-typed"));
    const QString strBox = m_pFrame->AddressBox().GetWindowText();
    m_pFrame->Commands()->UpdateCommandUI();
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
        items.at(i)->activate(QAction::Trigger);
        items.at(i)->triggered();
    }
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 0);
    items.at(511)->trigger();
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 1);
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("u511"));
}

void TestFavoritesMenu::rebuildOnChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("menu");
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
    QSignalSpy rebuilt(&m_pFrame->Favorites(), &CFavoritesMenu::Rebuilt);
    const QStringList words = change.split(QLatin1Char(' '));
    if (words.at(0) == QLatin1String("add"))
        QVERIFY(Write(words.at(1), Shortcut("127.0.0.1:9/" + words.at(1).toUtf8())));
    else if (words.at(0) == QLatin1String("rename"))
        QVERIFY(QFile::rename(Favorites(words.at(1)), Favorites(words.at(2))));
    else
        QVERIFY(QFile::remove(Favorites(words.at(1))));
    QTRY_VERIFY(rebuilt.count() >= 1);
    QTRY_COMPARE(Shown(), menu);
    // The numbers and addresses follow the new order: the top level's own shortcuts first.
    QFETCH(int, urls);
    QCOMPARE(int(m_pFrame->m_astrFavoriteURLs.size()), urls);
    const QList<QAction*> top = Popup()->actions();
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
    QSignalSpy postponed(&m_pFrame->Favorites(), &CFavoritesMenu::RebuildPostponed);
    Popup()->popup(m_pFrame->mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(Popup()->isVisible());
    QVERIFY(Write("b.url", Shortcut("127.0.0.1:9/b")));
    QTRY_VERIFY(postponed.count() >= 1);
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(Shown(), QStringLiteral("a"));
    Popup()->close();
    QTRY_COMPARE(rebuilt.count(), 1);
    QCOMPARE(Shown(), QStringLiteral("a b"));
}

void TestFavoritesMenu::rebuildsASecondApart()
{
    QVERIFY(Load());
    QSignalSpy rebuilt(&m_pFrame->Favorites(), &CFavoritesMenu::Rebuilt);
    QElapsedTimer timer;
    QVERIFY(Write("a.url", Shortcut("a")));
    QTRY_COMPARE(rebuilt.count(), 1);
    timer.start();
    QVERIFY(Write("b.url", Shortcut("b")));
    QVERIFY(Write("c.url", Shortcut("c")));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(), QStringLiteral("a b c"), 3000);
    QVERIFY2(timer.elapsed() >= 990, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(rebuilt.count(), 2);
}

void TestFavoritesMenu::rebuildDelay_data()
{
    QTest::addColumn<qint64>("since");
    QTest::addColumn<int>("delay");
    QTest::newRow("just built") << qint64(0) << 1000;
    QTest::newRow("a moment ago") << qint64(250) << 750;
    QTest::newRow("almost a second") << qint64(999) << 1;
    QTest::newRow("a second") << qint64(1000) << 0;
    QTest::newRow("long ago") << qint64(60000) << 0;
    QTest::newRow("never") << qint64(-1) << 0;
}

void TestFavoritesMenu::rebuildDelay()
{
    QFETCH(qint64, since);
    QFETCH(int, delay);
    QCOMPARE(CFavoritesMenu::RebuildDelay(since), delay);
}

LUMO_TEST_MAIN(TestFavoritesMenu)
#include "tst_favoritesmenu.moc"
