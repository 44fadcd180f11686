// Whose act a navigation or a download is: the user's (a press or key in the view shortly
// before, an address typed) or the page's own (a script, a frame it made).
#include <QtTest>

#include "platform/web/UserActivation.h"

class TestUserActivation : public QObject {
    Q_OBJECT
private slots:
    void whoseAct_data();
    void whoseAct();
};

void TestUserActivation::whoseAct_data()
{
    // Events at their times in ms, separated by spaces: "g@T" a press of the user's;
    // "KIND:PATH@T=R" a navigation (link, typed, form, back, reload, redirect, other) of
    // http://h/PATH and whether it is the user's (1) or not (0), or a download (dl) of it
    // and who asked: 0 the page, 1 the user in the page, 2 the user with an address.
    QTest::addColumn<QString>("events");
    QTest::newRow("click on a download link") << "g@0 link:a@10=1 dl:a@20=1";
    QTest::newRow("a script navigates as a link does") << "link:a@0=0 dl:a@10=0";
    QTest::newRow("a frame the page made, after a click") << "g@0 other:f@100=0 dl:f@110=0 link:a@200=1 dl:a@210=1";
    QTest::newRow("one click, one navigation") << "g@0 link:a@10=1 link:b@20=0 dl:b@30=0";
    QTest::newRow("at the end of the allowance") << "g@0 link:a@5000=1";
    QTest::newRow("past it") << "g@0 link:a@5001=0";
    QTest::newRow("a new press, a new allowance") << "g@0 link:a@10=1 g@20 link:b@30=1";
    QTest::newRow("typed address") << "typed:a@0=1 dl:a@10=2";
    QTest::newRow("typed address redirected") << "typed:a@0=1 redirect:b@10=1 dl:b@20=2";
    QTest::newRow("the page goes where the user typed") << "typed:a@0=1 other:a@10=0 dl:a@20=2";
    QTest::newRow("form sent by the user") << "g@0 form:a@10=1 dl:a@20=1";
    QTest::newRow("back and reload of a script") << "back:a@0=0 reload:a@10=0";
    QTest::newRow("back and reload after a press") << "g@0 reload:a@10=1 g@20 back:b@30=1";
    QTest::newRow("redirect goes on as the user's") << "g@0 link:r@10=1 redirect:d@20=1 dl:d@30=1";
    QTest::newRow("redirect of the page's own frame") << "other:r@0=0 redirect:d@10=0 dl:d@20=0";
    QTest::newRow("redirect long after") << "g@0 link:r@10=1 redirect:d@60011=0";
    QTest::newRow("download without navigation after a press") << "g@0 dl:a@100=1 dl:b@110=0";
    QTest::newRow("download without navigation, no press") << "dl:a@0=0";
    QTest::newRow("stale press") << "g@0 dl:a@5001=0";
    QTest::newRow("the page's frame leaves the press to the user") << "g@0 other:f@10=0 dl:f@20=0 dl:a@30=1";
    QTest::newRow("slow server") << "g@0 link:a@10=1 dl:a@50000=1";
    QTest::newRow("answer after the address is forgotten") << "g@0 link:a@10=1 dl:a@60011=0";
    QTest::newRow("each navigation answers once") << "g@0 link:a@10=1 dl:a@20=1 dl:a@30=0";
    QTest::newRow("the user asks for what the page asked for") << "other:a@0=0 g@10 link:a@20=1 dl:a@30=1";
    QTest::newRow("a flood of the page's own forgets only those")
        << "g@0 link:u@10=1 " + [] {
               QStringList flood;
               for (int n = 0; n < 300; ++n)
                   flood << QStringLiteral("other:f%1@%2=0").arg(n).arg(20 + n);
               return flood.join(QLatin1Char(' '));
           }() + " dl:u@400=1 dl:f299@401=0";
    QTest::newRow("a press before the clock began") << "g@100 link:a@50=0";
}

void TestUserActivation::whoseAct()
{
    QFETCH(QString, events);
    CUserActivation activation;
    const QHash<QString, CUserActivation::Navigation> kinds = {
        {"link", CUserActivation::Navigation::Link},         {"typed", CUserActivation::Navigation::Typed},
        {"form", CUserActivation::Navigation::Form},         {"back", CUserActivation::Navigation::BackForward},
        {"reload", CUserActivation::Navigation::Reload},     {"redirect", CUserActivation::Navigation::Redirect},
        {"other", CUserActivation::Navigation::Other},
    };
    static const QRegularExpression event(QStringLiteral("^(\\w+)(?::(\\w+))?@(\\d+)(?:=([012]))?$"));
    for (const QString& strEvent : events.split(QLatin1Char(' '))) {
        const QRegularExpressionMatch match = event.match(strEvent);
        QVERIFY2(match.hasMatch(), qPrintable(strEvent));
        const QString strKind = match.captured(1);
        const qint64 nAt = match.captured(3).toLongLong();
        if (strKind == QLatin1String("g")) {
            activation.NoteGesture(nAt);
            continue;
        }
        const QUrl url(QStringLiteral("http://h/") + match.captured(2));
        const int nExpected = match.captured(4).toInt();
        int nAnswer = 0;
        if (strKind == QLatin1String("dl")) {
            nAnswer = int(activation.TakeDownload(url, nAt));
        } else {
            QVERIFY2(kinds.contains(strKind), qPrintable(strEvent));
            nAnswer = activation.NoteNavigation(url, kinds.value(strKind), nAt) ? 1 : 0;
        }
        QVERIFY2(nAnswer == nExpected, qPrintable(strEvent));
    }
}

QTEST_APPLESS_MAIN(TestUserActivation)
#include "tst_useractivation.moc"
