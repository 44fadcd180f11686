#include <QtTest>

#include "res/StringTable.h"

class TestStringTable : public QObject {
    Q_OBJECT
private slots:
    void tellingEntries_data();
    void tellingEntries();
    void standardPromptsPresent();
    void missingEntryLeavesBuffer();
    void promptAndTip_data();
    void promptAndTip();
};

void TestStringTable::tellingEntries_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<QString>("text");
    const struct {
        UINT nID;
        const char* pszText;
    } entries[] = {
        {100, "OLE 程序初始化失败。请确认 OLE 库程序是正确的版本。"},
        {104, "Windows 通信端口初始化失败。"},
        {128, "\nLumo\nLumo 文件 (*.html)\n.html"},
        {57344, "Lumo"},
        {57345, "就绪"},
        {32772, "\n字体"},
        {32779, "\n后退"},
        {32780, "\n前进"},
        {32781, "\n停止"},
        {32782, "\n更新"},
        {32783, "\n主页"},
        {32784, "\n搜索"},
        {32785, "\n收藏"},
        {32793, "用源文件打开"},
        {57600, "建立新文档\n新建"},
        {57664, "显示程序信息，版本号和版权\n关于"},
        {59136, "扩展名"},
        {59137, "大写"},
        {59138, "数字"},
        {59139, "滚动"},
        {59140, "改写"},
        {59141, "记录"},
    };
    for (const auto& entry : entries)
        QTest::newRow(QByteArray::number(entry.nID).constData()) << uint(entry.nID) << QString::fromUtf8(entry.pszText);
}

void TestStringTable::tellingEntries()
{
    QFETCH(uint, id);
    QFETCH(QString, text);
    QString strLoaded;
    QVERIFY(LoadResourceString(id, strLoaded));
    QCOMPARE(strLoaded, text);
}

// Every standard command the menus and bars show has a real prompt, so the status bar
// never falls silent over a menu item; the lookup must find each of them.
void TestStringTable::standardPromptsPresent()
{
    QList<UINT> ids;
    for (UINT n = 57601; n <= 57607; ++n)
        ids << n;
    for (UINT n = 57616; n <= 57637; ++n)
        ids << n;
    for (UINT n = 57640; n <= 57644; ++n)
        ids << n;
    for (UINT n = 57648; n <= 57653; ++n)
        ids << n;
    ids << 57665 << 57680 << 57681 << 59392 << 59393;
    for (UINT n = 61184; n <= 61190; ++n)
        ids << n;
    ids << 61202 << 61203 << 61215 << 61445;
    for (UINT nID : std::as_const(ids)) {
        QString strText;
        QVERIFY2(LoadResourceString(nID, strText), qPrintable(QString::number(nID)));
        QVERIFY2(!CommandPrompt(strText).isEmpty(), qPrintable(QString::number(nID)));
    }
    for (UINT n = 57616; n <= 57631; ++n)
        QCOMPARE(ResourceString(n), QStringLiteral("打开该文档"));
    QCOMPARE(CommandPrompt(ResourceString(57607)), QStringLiteral("打印活动文档"));
}

void TestStringTable::missingEntryLeavesBuffer()
{
    QString strBuffer = QStringLiteral("kept");
    QVERIFY(!LoadResourceString(0, strBuffer));
    QVERIFY(!LoadResourceString(32786, strBuffer));
    QCOMPARE(strBuffer, QStringLiteral("kept"));
}

void TestStringTable::promptAndTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("tip");
    QTest::newRow("both") << "建立新文档\n新建" << "建立新文档" << "新建";
    QTest::newRow("tip only") << "\n后退" << "" << "后退";
    QTest::newRow("prompt only") << "用源文件打开" << "用源文件打开" << "";
    QTest::newRow("first break counts") << "\nLumo\nLumo 文件 (*.html)\n.html" << "" << "Lumo\nLumo 文件 (*.html)\n.html";
    QTest::newRow("empty") << "" << "" << "";
}

void TestStringTable::promptAndTip()
{
    QFETCH(QString, text);
    QFETCH(QString, prompt);
    QFETCH(QString, tip);
    QCOMPARE(CommandPrompt(text), prompt);
    QCOMPARE(CommandTip(text), tip);
}

QTEST_GUILESS_MAIN(TestStringTable)
#include "tst_stringtable.moc"
