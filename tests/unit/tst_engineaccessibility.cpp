// When the engine builds its pages' accessibility trees: only for an assistive technology
// the desktop reports, or the toolkit is told to be accessible; a choice of the user's
// own in the environment is left as it is.
#include <QtTest>

#include "platform/web/EngineAccessibility.h"

class TestEngineAccessibility : public QObject {
    Q_OBJECT
private slots:
    void want_data();
    void want();
};

void TestEngineAccessibility::want_data()
{
    QTest::addColumn<bool>("userChoice");
    QTest::addColumn<bool>("alwaysOn");
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<bool>("toolkitEnabled");
    QTest::addColumn<bool>("want");
    QTest::newRow("no assistive technology") << false << false << false << false << false;
    QTest::newRow("screen reader") << false << false << true << false << true;
    QTest::newRow("toolkits asked to be accessible") << false << false << false << true << true;
    QTest::newRow("both") << false << false << true << true << true;
    QTest::newRow("toolkit always on") << false << true << false << false << true;
    QTest::newRow("user chose, screen reader on") << true << false << true << false << false;
    QTest::newRow("user chose, nothing on") << true << false << false << false << false;
}

void TestEngineAccessibility::want()
{
    QFETCH(bool, userChoice);
    QFETCH(bool, alwaysOn);
    QFETCH(bool, screenReader);
    QFETCH(bool, toolkitEnabled);
    AccessibilityFacts facts;
    facts.bUserChoice = userChoice;
    facts.bAlwaysOn = alwaysOn;
    facts.bScreenReader = screenReader;
    facts.bToolkitEnabled = toolkitEnabled;
    QTEST(WantEngineAccessibility(facts), "want");
}

QTEST_GUILESS_MAIN(TestEngineAccessibility)
#include "tst_engineaccessibility.moc"
