#include <QtTest>

#include "platform/automation/ExecQuoting.h"

class TestExecQuoting : public QObject {
    Q_OBJECT
private slots:
    void quote_data();
    void quote();
    void entryValue_data();
    void entryValue();
};

void TestExecQuoting::quote_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain path") << "/usr/bin/lumo" << "/usr/bin/lumo";
    QTest::newRow("space") << "/opt/my apps/lumo" << "\"/opt/my apps/lumo\"";
    QTest::newRow("double quote") << "/opt/a\"b/lumo" << "\"/opt/a\\\"b/lumo\"";
    QTest::newRow("apostrophe") << "/home/o'neil/lumo" << "\"/home/o'neil/lumo\"";
    QTest::newRow("backslash") << "/opt/a\\b/lumo" << "\"/opt/a\\\\b/lumo\"";
    QTest::newRow("dollar") << "/opt/$HOME/lumo" << "\"/opt/\\$HOME/lumo\"";
    QTest::newRow("backtick") << "/opt/`id`/lumo" << "\"/opt/\\`id\\`/lumo\"";
    QTest::newRow("other reserved") << "/opt/a;b&c|d/lumo" << "\"/opt/a;b&c|d/lumo\"";
    QTest::newRow("tilde and hash") << "/opt/~x#y/lumo" << "\"/opt/~x#y/lumo\"";
    QTest::newRow("non-ASCII stays plain") << "/opt/浏览器/lumo" << "/opt/浏览器/lumo";
    QTest::newRow("empty") << "" << "\"\"";
}

void TestExecQuoting::quote()
{
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(QuoteExecArgument(argument), quoted);
}

void TestExecQuoting::entryValue_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "/usr/bin/lumo" << "/usr/bin/lumo";
    QTest::newRow("quote") << "/a\"b" << "\"/a\\\\\"b\"";
    QTest::newRow("backslash is four") << "/a\\b" << "\"/a\\\\\\\\b\"";
    QTest::newRow("dollar") << "/$x" << "\"/\\\\$x\"";
    QTest::newRow("newline") << "/a\nb" << "\"/a\\nb\"";
}

// What the entry file holds for an argument: quoting first, then the file's escaping.
void TestExecQuoting::entryValue()
{
    QFETCH(QString, argument);
    QFETCH(QString, line);
    QCOMPARE(EscapeEntryValue(QuoteExecArgument(argument)), line);
}

QTEST_GUILESS_MAIN(TestExecQuoting)
#include "tst_execquoting.moc"
