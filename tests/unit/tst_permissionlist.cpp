// The remembered answers of one kind as the store keeps them: origins named the one way,
// the text read back exactly, entries of unknown form kept through every change.
#include <QtTest>

#include "browser/PermissionList.h"

Q_DECLARE_METATYPE(std::optional<bool>)

class TstPermissionList : public QObject {
    Q_OBJECT

private slots:
    void originKey_data()
    {
        QTest::addColumn<QString>("strAddress");
        QTest::addColumn<QString>("strKey");
        QTest::newRow("port kept") << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080";
        QTest::newRow("path dropped") << "https://Example.COM/a/b?c#d" << "https://example.com";
        QTest::newRow("user dropped") << "https://user:pw@example.com:444" << "https://example.com:444";
        QTest::newRow("international host") << "https://例子.测试/" << "https://xn--fsqu00a.xn--0zwm56d";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("data") << "data:text/html,x" << "";
        QTest::newRow("about") << "about:blank" << "";
        QTest::newRow("empty") << "" << "";
    }
    void originKey()
    {
        QFETCH(QString, strAddress);
        QFETCH(QString, strKey);
        QCOMPARE(PermissionOriginKey(QUrl(strAddress)), strKey);
    }

    void readBackExactly_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::newRow("empty") << "";
        QTest::newRow("one") << "http://127.0.0.1:8080=allow";
        QTest::newRow("two") << "http://a.example=deny;https://b.example:8443=allow";
        QTest::newRow("unknown answer kept") << "http://a.example=ask;http://b.example=allow";
        QTest::newRow("no answer kept") << "http://a.example;http://b.example=deny";
    }
    void readBackExactly()
    {
        QFETCH(QString, strText);
        QCOMPARE(FormatPermissionList(ParsePermissionList(strText)), strText);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("strText");
        QTest::addColumn<QString>("strOrigin");
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::newRow("allowed") << "http://a.example=allow" << "http://a.example" << std::optional<bool>(true);
        QTest::newRow("refused") << "http://a.example=deny" << "http://a.example" << std::optional<bool>(false);
        QTest::newRow("other origin") << "http://a.example=allow" << "http://a.example:81" << std::optional<bool>();
        QTest::newRow("unknown answer") << "http://a.example=maybe" << "http://a.example" << std::optional<bool>();
        QTest::newRow("empty") << "" << "http://a.example" << std::optional<bool>();
    }
    void answers()
    {
        QFETCH(QString, strText);
        QFETCH(QString, strOrigin);
        QFETCH(std::optional<bool>, answer);
        QCOMPARE(PermissionAnswerOf(ParsePermissionList(strText), strOrigin), answer);
    }

    void changes_data()
    {
        QTest::addColumn<QString>("strBefore");
        QTest::addColumn<QString>("strOrigin");
        QTest::addColumn<int>("nChange");  // 1 allow, 0 deny, -1 remove
        QTest::addColumn<QString>("strAfter");
        QTest::newRow("added at the end") << "http://a.example=allow" << "http://b.example" << 0
                                          << "http://a.example=allow;http://b.example=deny";
        QTest::newRow("replaced in place") << "http://a.example=allow;http://b.example=deny" << "http://a.example" << 0
                                           << "http://a.example=deny;http://b.example=deny";
        QTest::newRow("copies made one") << "http://a.example=deny;x;http://a.example=allow" << "http://a.example" << 1
                                         << "http://a.example=allow;x";
        QTest::newRow("removed, unknown kept") << "odd;http://a.example=allow" << "http://a.example" << -1 << "odd";
        QTest::newRow("nothing to remove") << "http://a.example=allow" << "http://b.example" << -1
                                           << "http://a.example=allow";
    }
    void changes()
    {
        QFETCH(QString, strBefore);
        QFETCH(QString, strOrigin);
        QFETCH(int, nChange);
        QFETCH(QString, strAfter);
        QList<SPermissionEntry> entries = ParsePermissionList(strBefore);
        if (nChange < 0)
            QCOMPARE(RemovePermissionAnswer(entries, strOrigin), strBefore != strAfter);
        else
            SetPermissionAnswer(entries, strOrigin, nChange == 1);
        QCOMPARE(FormatPermissionList(entries), strAfter);
    }
};

QTEST_GUILESS_MAIN(TstPermissionList)
#include "tst_permissionlist.moc"
