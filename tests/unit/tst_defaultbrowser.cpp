// What the desktop's answer about its default browser means.
#include <QtTest>

#include "browser/DefaultBrowser.h"

Q_DECLARE_METATYPE(CDefaultBrowser::State)

class TestDefaultBrowser : public QObject {
    Q_OBJECT
private slots:
    void answer_data();
    void answer();
};

void TestDefaultBrowser::answer_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<CDefaultBrowser::State>("state");
    QTest::newRow("Lumo") << 0 << "lumo.desktop\n" << CDefaultBrowser::State::Lumo;
    QTest::newRow("another") << 0 << "other-browser.desktop\n" << CDefaultBrowser::State::Other;
    QTest::newRow("a name that only starts the same") << 0 << "lumo.desktop.old\n" << CDefaultBrowser::State::Other;
    QTest::newRow("none set") << 0 << "\n" << CDefaultBrowser::State::None;
    QTest::newRow("tool failed") << 1 << "" << CDefaultBrowser::State::Unknown;
    QTest::newRow("tool missing") << -1 << "" << CDefaultBrowser::State::Unknown;
}

void TestDefaultBrowser::answer()
{
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(CDefaultBrowser::State, state);
    QCOMPARE(CDefaultBrowser::StateFromAnswer(exitCode, output), state);
}

QTEST_APPLESS_MAIN(TestDefaultBrowser)
#include "tst_defaultbrowser.moc"
