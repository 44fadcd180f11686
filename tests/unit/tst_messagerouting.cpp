/*
 * Checks which logging category a message is filed under, given its type and the category it came
 * with, and that the two receiving categories are quiet by default. The routing is a table of
 * type, incoming name and expected name, run row by row through RoutedCategory. The defaults are
 * checked on the category objects themselves, first with empty filter rules and then with a rule
 * that switches them on.
 */
#include <QtTest>

#include "platform/startup/MessageRouting.h"

class TestMessageRouting : public QObject {
    Q_OBJECT
private slots:
    void routed_data();
    void routed();
    void offByDefault();
};

void TestMessageRouting::routed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("expected");
    QTest::newRow("engine's context info") << int(QtInfoMsg) << "qt.webenginecontext" << "lumo.engine";
    QTest::newRow("page console") << int(QtWarningMsg) << "js" << "lumo.engine";
    QTest::newRow("page console, sub-category") << int(QtInfoMsg) << "js.console" << "lumo.engine";
    QTest::newRow("toolkit warning") << int(QtWarningMsg) << "default" << "lumo.qt";
    QTest::newRow("toolkit category") << int(QtDebugMsg) << "qt.qpa.xcb" << "lumo.qt";
    // A name matches as a whole or up to a dot: js and js.console go to the engine, jsx does not.
    QTest::newRow("near name is not the engine") << int(QtWarningMsg) << "jsx" << "lumo.qt";
    // The type decides before the name: the same category at info level goes to lumo.engine.
    QTest::newRow("critical prints as it is") << int(QtCriticalMsg) << "qt.webenginecontext" << "qt.webenginecontext";
    QTest::newRow("fatal prints as it is") << int(QtFatalMsg) << "default" << "default";
    QTest::newRow("our own trace") << int(QtDebugMsg) << "lumo.trace" << "lumo.trace";
    QTest::newRow("our own store") << int(QtWarningMsg) << "lumo.registry" << "lumo.registry";
    QTest::newRow("lumo without the dot") << int(QtWarningMsg) << "lumonic" << "lumo.qt";
}

void TestMessageRouting::routed()
{
    QFETCH(int, type);
    QFETCH(QString, category);
    QFETCH(QString, expected);
    // Keeps the bytes alive through the comparison, since the result may be the very pointer
    // passed in.
    const QByteArray name = category.toLatin1();
    QCOMPARE(QString::fromLatin1(RoutedCategory(QtMsgType(type), name.constData())), expected);
}

// Without rules the routed categories stay silent for everything short of an error.
void TestMessageRouting::offByDefault()
{
    QLoggingCategory::setFilterRules(QString());
    for (const QLoggingCategory* pCategory : {&lcToolkit(), &lcEngine()}) {
        QVERIFY(!pCategory->isDebugEnabled());
        QVERIFY(!pCategory->isInfoEnabled());
        QVERIFY(!pCategory->isWarningEnabled());
        QVERIFY(pCategory->isCriticalEnabled());
    }
    // Filter rules are process-wide and stay set after this slot, so one declared later would
    // start with them.
    QLoggingCategory::setFilterRules(QStringLiteral("lumo.*=true"));
    QVERIFY(lcEngine().isInfoEnabled());
    QVERIFY(lcToolkit().isWarningEnabled());
}

// The categories' defaults are what is tested, so the rules that the test runner gives
// every test are set aside before the logging registry reads them.
int main(int argc, char* argv[])
{
    // Rules from the environment take precedence over setFilterRules, so the empty rules in
    // offByDefault could not clear them.
    qunsetenv("QT_LOGGING_RULES");
    QCoreApplication app(argc, argv);
    TestMessageRouting test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_messagerouting.moc"
