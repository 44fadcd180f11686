// The browser keys come beside accelerators 128, which keep exactly their own entries,
// and no key of one table is taken by the other.
#include <QKeySequence>
#include <QtTest>

#include "res/MenuResources.h"

class TestAcceleratorTables : public QObject {
    Q_OBJECT
private slots:
    void mainTableKeepsItsEntries();
    void browserKeysTakeNoKeyOfTheMainTable();
};

void TestAcceleratorTables::mainTableKeepsItsEntries()
{
    const QList<QPair<QString, UINT>> expected = {
        {"Ctrl+N", ID_FILE_NEW},         {"Ctrl+O", ID_FILE_OPEN},   {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT},       {"Ctrl+Z", ID_EDIT_UNDO},   {"Ctrl+X", ID_EDIT_CUT},
        {"Ctrl+C", ID_EDIT_COPY},        {"Ctrl+V", ID_EDIT_PASTE},  {"Alt+Backspace", ID_EDIT_UNDO},
        {"Shift+Del", ID_EDIT_CUT},      {"Ctrl+Ins", ID_EDIT_COPY}, {"Shift+Ins", ID_EDIT_PASTE},
        {"F6", ID_NEXT_PANE},            {"Shift+F6", ID_PREV_PANE},
    };
    QList<QPair<QString, UINT>> actual;
    for (const AcceleratorResource& accel : AcceleratorTable(IDR_MAINFRAME))
        actual.append({QString::fromLatin1(accel.pszKeys), accel.nID});
    QCOMPARE(actual, expected);
}

void TestAcceleratorTables::browserKeysTakeNoKeyOfTheMainTable()
{
    QSet<QKeySequence> mainKeys;
    for (const AcceleratorResource& accel : AcceleratorTable(IDR_MAINFRAME))
        mainKeys.insert(QKeySequence(QString::fromLatin1(accel.pszKeys)));
    QSet<QKeySequence> browserKeys;
    for (const AcceleratorResource& accel : AcceleratorTable(IDR_BROWSER_KEYS)) {
        const QKeySequence keys(QString::fromLatin1(accel.pszKeys));
        QVERIFY2(!keys.isEmpty(), accel.pszKeys);
        QVERIFY2(!mainKeys.contains(keys), accel.pszKeys);
        QVERIFY2(!browserKeys.contains(keys), accel.pszKeys);
        browserKeys.insert(keys);
    }
    QCOMPARE(browserKeys.size(), 31);
}

QTEST_GUILESS_MAIN(TestAcceleratorTables)
#include "tst_acceleratortables.moc"
