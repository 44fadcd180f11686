// Lumo's error pages: what comes from a page or a certificate is text, never markup, and
// the way on is offered only where the engine allows it.
#include <QtTest>

#include "browser/ErrorPages.h"

class TstErrorPages : public QObject {
    Q_OBJECT

private slots:
    void certificatePage_data()
    {
        QTest::addColumn<QString>("strHostile");
        QTest::addColumn<bool>("bOverridable");
        QTest::newRow("script in the subject, way on") << "<script>alert(1)</script>" << true;
        QTest::newRow("quote in the subject, no way on") << "\"><img src=x onerror=alert(1)>" << false;
    }
    void certificatePage()
    {
        QFETCH(QString, strHostile);
        QFETCH(bool, bOverridable);
        SCertificateFacts facts;
        facts.strHost = QStringLiteral("example.test");
        facts.strError = strHostile;
        facts.strSubject = strHostile;
        facts.strIssuer = strHostile;
        facts.backAction = QUrl(QStringLiteral("lumo:error-action?do=back&token=t"));
        if (bOverridable)
            facts.proceedAction = QUrl(QStringLiteral("lumo:error-action?do=proceed&token=t"));
        const QString strPage = CertificateErrorPage(facts);
        QVERIFY(!strPage.contains(strHostile));
        QCOMPARE(strPage.count(strHostile.toHtmlEscaped()), 3);
        QVERIFY(strPage.contains(QStringLiteral("您的连接不是私密连接")));
        QVERIFY(strPage.contains(QStringLiteral("<summary>详细信息</summary>")));
        QCOMPARE(strPage.contains(QStringLiteral("继续前往 example.test（不安全）")), bOverridable);
        QCOMPARE(strPage.contains(QStringLiteral("id=\"proceed\"")), bOverridable);
    }

    void crashPage()
    {
        const QString strPage = CrashPage(QStringLiteral("<b>why</b>"), QUrl(QStringLiteral("lumo:error-action?do=reload&token=t")));
        QVERIFY(strPage.contains(QStringLiteral("此网页出现问题")));
        QVERIFY(strPage.contains(QStringLiteral("&lt;b&gt;why&lt;/b&gt;")));
        QVERIFY(strPage.contains(QStringLiteral("重新加载")));
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    TstErrorPages test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorpages.moc"
