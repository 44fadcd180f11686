// The order and numbering of the Favorites menu over listed trees whose listing order the
// test chooses (a real file system lists in an order of its own).
//
// A tree is written as its listing: entries separated by spaces, a folder as
// name{entries}. Names that start with "." are hidden, as the walk marks them; a leading
// "!" marks a system entry (a FIFO, a socket), "?" a file that cannot be read (its
// address is empty), "~" a folder that cannot be listed. Each shortcut's address is its path in the tree.
// The menu is written as its level: submenus as name{...} first, then items as text#index.
#include <QtTest>

#include "frame/FavoritesOrder.h"

namespace {

class CTreeParser {
public:
    explicit CTreeParser(const QString& strText) : m_strText(strText) {}

    std::unique_ptr<CFolderNode> Parse(const QByteArray& path)
    {
        auto pNode = std::make_unique<CFolderNode>();
        pNode->path = path;
        while (true) {
            SkipSpaces();
            if (m_nPos >= m_strText.size() || m_strText.at(m_nPos) == QLatin1Char('}'))
                return pNode;
            pNode->entries.push_back(Entry(path));
        }
    }

    QSet<QByteArray> m_unreadable;

private:
    CFolderEntry Entry(const QByteArray& parent)
    {
        CFolderEntry entry;
        QChar mark;
        if (QStringLiteral("!?~").contains(m_strText.at(m_nPos)))
            mark = m_strText.at(m_nPos++);
        const qsizetype nStart = m_nPos;
        while (m_nPos < m_strText.size() && !QStringLiteral(" {}").contains(m_strText.at(m_nPos)))
            ++m_nPos;
        entry.strName = m_strText.mid(nStart, m_nPos - nStart);
        entry.name = entry.strName.toUtf8();
        if (entry.name.startsWith('.'))
            entry.dwAttributes |= FILE_ATTRIBUTE_HIDDEN;
        if (mark == QLatin1Char('!'))
            entry.dwAttributes |= FILE_ATTRIBUTE_SYSTEM;
        const QByteArray path = parent.isEmpty() ? entry.name : parent + '/' + entry.name;
        if (mark == QLatin1Char('?'))
            m_unreadable.insert(path);
        if (m_nPos < m_strText.size() && m_strText.at(m_nPos) == QLatin1Char('{')) {
            ++m_nPos;
            entry.dwAttributes |= FILE_ATTRIBUTE_DIRECTORY;
            std::unique_ptr<CFolderNode> pFolder = Parse(path);
            ++m_nPos;  // '}'
            if (mark != QLatin1Char('~') && entry.name != "." && entry.name != "..")
                entry.pFolder = std::move(pFolder);
        }
        return entry;
    }

    void SkipSpaces()
    {
        while (m_nPos < m_strText.size() && m_strText.at(m_nPos) == QLatin1Char(' '))
            ++m_nPos;
    }

    QString m_strText;
    qsizetype m_nPos = 0;
};

QString Render(const CFavoritesLevel& level)
{
    QStringList parts;
    for (const CFavoritesLevel::Submenu& submenu : level.submenus)
        parts.append(submenu.strText + QLatin1Char('{') + Render(*submenu.pLevel) + QLatin1Char('}'));
    for (const CFavoritesLevel::Item& item : level.items)
        parts.append(item.strText + QLatin1Char('#') + QString::number(item.nIndex));
    return parts.join(QLatin1Char(' '));
}

struct COrdered {
    QString strMenu;
    QStringList urls;
    int nNext;
    QList<QByteArray> read;  // every file the reader was asked for, in order
};

COrdered Order(const QString& strTree, int nFirst = 0, QStringList urls = {})
{
    CTreeParser parser(strTree);
    const std::unique_ptr<CFolderNode> pRoot = parser.Parse(QByteArray());
    COrdered result;
    CFavoritesLevel level;
    const auto read = [&](const CFolderNode& folder, const CFolderEntry& entry) {
        const QByteArray path = folder.path.isEmpty() ? entry.name : folder.path + '/' + entry.name;
        result.read.append(path);
        if (parser.m_unreadable.contains(path))
            return QString();
        return QString::fromUtf8(path);
    };
    result.nNext = OrderFavorites(pRoot.get(), nFirst, &urls, read, &level);
    result.strMenu = Render(level);
    result.urls = urls;
    return result;
}

}  // namespace

class TestFavoritesOrder : public QObject {
    Q_OBJECT
private slots:
    void order_data();
    void order();
    void onlyShortcutsAreRead();
    void shortcutFilesReadAhead_data();
    void shortcutFilesReadAhead();
    void unlistedRoot();
    void continuesAfterEarlierEntries_data();
    void continuesAfterEarlierEntries();
    void compareNames_data();
    void compareNames();
};

void TestFavoritesOrder::order_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("urls");

    QTest::newRow("sorted, other files and hidden shortcuts left out")
        << "b.url a.url readme.txt .h.url" << "a#0 b#1" << "a.url b.url";
    QTest::newRow("suffix is case-sensitive") << "News.URL x.Url y.url" << "y#0" << "y.url";
    QTest::newRow("names too short") << "url rl .url a.url" << "a#0" << "a.url";
    QTest::newRow("suffix only inside the name") << "a.url.txt b.urlx" << "" << "";
    QTest::newRow("equal names keep listing order") << "b.url B.url a.url A.url"
                                                     << "a#0 A#1 b#2 B#3" << "a.url A.url b.url B.url";
    QTest::newRow("equal names, other order") << "A.url a.url" << "A#0 a#1" << "A.url a.url";
    QTest::newRow("chinese by reading") << "中文.url 北京.url 阿里.url" << "阿里#0 北京#1 中文#2"
                                        << "阿里.url 北京.url 中文.url";
    QTest::newRow("submenu first, own shortcuts numbered first")
        << "News{x.url} a.url" << "News{x#1} a#0" << "a.url News/x.url";
    QTest::newRow("submenus sorted, numbered in listing order")
        << "Z{z.url} A{a.url}" << "A{a#1} Z{z#0}" << "Z/z.url A/a.url";
    QTest::newRow("equal folder names keep listing order")
        << "b{y.url} B{x.url}" << "b{y#0} B{x#1}" << "b/y.url B/x.url";
    QTest::newRow("subtree numbered whole before the next sibling")
        << "B{b.url Deep{d.url}} A{a.url} top.url"
        << "A{a#3} B{Deep{d#2} b#1} top#0" << "top.url B/b.url B/Deep/d.url A/a.url";
    QTest::newRow("empty subtree gets no submenu") << "Empty{Inner{} notes.txt} a.url" << "a#0" << "a.url";
    QTest::newRow("empty folder between full ones")
        << "C{c.url} Empty{} A{a.url}" << "A{a#1} C{c#0}" << "C/c.url A/a.url";
    QTest::newRow("hidden folder gets a submenu, hidden file does not")
        << ".Hidden{x.url .y.url}" << ".Hidden{x#0}" << ".Hidden/x.url";
    QTest::newRow("system entries never count") << "!fifo.url !socket !device.url a.url" << "a#0" << "a.url";
    QTest::newRow("system folder is still a folder")
        << "!Sys{x.url}" << "Sys{x#0}" << "Sys/x.url";
    QTest::newRow("unreadable file still gets its item, with an empty address")
        << "?b.url a.url c.url" << "a#0 b#1 c#2" << "a.url  c.url";
    QTest::newRow("unlisted folder adds nothing, walk goes on")
        << "~Locked{x.url} Open{y.url}" << "Open{y#0}" << "Open/y.url";
    QTest::newRow("dot entries are never entered") << ". .. a.url" << "a#0" << "a.url";
    QTest::newRow("display name keeps its own dots") << "v1.2.url" << "v1.2#0" << "v1.2.url";
    QTest::newRow("folder named like a shortcut")
        << "x.url{y.url}" << "x.url{y#0}" << "x.url/y.url";
    QTest::newRow("empty") << "" << "" << "";
}

void TestFavoritesOrder::order()
{
    QFETCH(QString, tree);
    QFETCH(QString, menu);
    QFETCH(QString, urls);
    const COrdered ordered = Order(tree);
    QCOMPARE(ordered.strMenu, menu);
    QCOMPARE(ordered.urls.join(QLatin1Char(' ')), urls);
    QCOMPARE(ordered.nNext, int(ordered.urls.size()));
}

// Only shortcut candidates are opened: never a system entry, a hidden file or another file.
void TestFavoritesOrder::onlyShortcutsAreRead()
{
    const COrdered ordered = Order("!fifo.url .h.url readme.txt F{!s.url x.url} a.url");
    QCOMPARE(ordered.read, (QList<QByteArray>{"a.url", "F/x.url"}));
}

// The files read ahead folder by folder, as the walk lists them, are exactly those the
// ordering asks for: also below folders that get no submenu, never in folders that
// could not be listed.
void TestFavoritesOrder::shortcutFilesReadAhead_data()
{
    QTest::addColumn<QString>("tree");
    QTest::newRow("mixed") << "!fifo.url .h.url readme.txt F{!s.url x.url .G{y.url}} a.url";
    QTest::newRow("unlisted and dot folders") << "~L{l.url} .{d.url} ..{e.url} b.url";
    QTest::newRow("deep") << "A{B{C{c.url} b.url} a.url} x.url{y.url}";
    QTest::newRow("nothing to read") << "E{F{}} notes.txt";
}

namespace {
// What a walk hands to its caller: every folder it listed, each before those below it.
void ReadAheadOfListed(const CFolderNode& folder, QList<QByteArray>* pAhead)
{
    for (const CFolderEntry* pEntry : ShortcutEntries(folder))
        pAhead->append(folder.EntryPath(*pEntry));
    for (const CFolderEntry& entry : folder.entries) {
        if (entry.pFolder)
            ReadAheadOfListed(*entry.pFolder, pAhead);
    }
}
}  // namespace

void TestFavoritesOrder::shortcutFilesReadAhead()
{
    QFETCH(QString, tree);
    CTreeParser parser(tree);
    const std::unique_ptr<CFolderNode> pRoot = parser.Parse(QByteArray());
    QList<QByteArray> asked;
    QStringList urls;
    CFavoritesLevel level;
    OrderFavorites(pRoot.get(), 0, &urls, [&](const CFolderNode& folder, const CFolderEntry& entry) {
        asked.append(folder.EntryPath(entry));
        return QString();
    }, &level);
    QList<QByteArray> ahead;
    ReadAheadOfListed(*pRoot, &ahead);
    std::sort(asked.begin(), asked.end());
    std::sort(ahead.begin(), ahead.end());
    QCOMPARE(ahead, asked);
}

void TestFavoritesOrder::unlistedRoot()
{
    QStringList urls;
    CFavoritesLevel level;
    QCOMPARE(OrderFavorites(nullptr, 7, &urls, {}, &level), 7);
    QVERIFY(urls.isEmpty());
    QVERIFY(level.items.empty() && level.submenus.empty());
}

void TestFavoritesOrder::continuesAfterEarlierEntries_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("urls");
    QTest::newRow("list holds the first entries") << QStringList{"p", "q"} << "S{s#3} b#2" << "p q b.url S/s.url";
    // An index always finds its own address, even when the list was shorter.
    QTest::newRow("list shorter than first") << QStringList{"p"} << "S{s#3} b#2" << "p  b.url S/s.url";
}

void TestFavoritesOrder::continuesAfterEarlierEntries()
{
    QFETCH(QStringList, before);
    QFETCH(QString, menu);
    QFETCH(QString, urls);
    const COrdered ordered = Order("S{s.url} b.url", 2, before);
    QCOMPARE(ordered.strMenu, menu);
    QCOMPARE(ordered.urls.join(QLatin1Char(' ')), urls);
    QCOMPARE(ordered.nNext, 4);
}

void TestFavoritesOrder::compareNames_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("sign");
    QTest::newRow("letters") << "apple" << "banana" << -1;
    QTest::newRow("case is not regarded") << "Apple" << "apple" << 0;
    QTest::newRow("case is not regarded, later letter") << "apple" << "Banana" << -1;
    QTest::newRow("prefix first") << "news" << "news 2" << -1;
    QTest::newRow("chinese by reading") << "北京" << "上海" << -1;
    QTest::newRow("same name") << "收藏" << "收藏" << 0;
}

void TestFavoritesOrder::compareNames()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, sign);
    const int nResult = CompareFavoriteNames(left, right);
    QCOMPARE((nResult > 0) - (nResult < 0), sign);
    QCOMPARE(-((CompareFavoriteNames(right, left) > 0) - (CompareFavoriteNames(right, left) < 0)), sign);
}

QTEST_GUILESS_MAIN(TestFavoritesOrder)
#include "tst_favoritesorder.moc"
