#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>

#include "support/LumoTestMain.h"
#include "frame_fixture.h"
#include "tabs/WindowTabCtrl.h"

using Values = QList<QPair<QByteArray, QByteArray>>;
Q_DECLARE_METATYPE(Values)

class TestAddressBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedURLs_data();
    void typedURLs();
    void enter_data();
    void enter();
    void enterTwice();
    void pick();
    void noPickWithoutTheList();

private:
    CMainFrame* LoadWithHistory(const QStringList& history);
    QStringList Items() const;
    QLineEdit* Edit() const { return m_pFrame->AddressBox().lineEdit(); }
    std::unique_ptr<FrameFixture> m_pFixture;
    CMainFrame* m_pFrame = nullptr;
};

void TestAddressBox::init()
{
    m_pFixture = std::make_unique<FrameFixture>();
}

void TestAddressBox::cleanup()
{
    m_pFixture.reset();
    m_pFrame = nullptr;
}

CMainFrame* TestAddressBox::LoadWithHistory(const QStringList& history)
{
    Values values;
    for (int i = 0; i < history.size(); ++i)
        values.append({"url" + QByteArray::number(i + 1), history.at(i).toUtf8()});
    if (!history.isEmpty() && !FrameFixture::WriteValues(kTypedURLsKey, values))
        return nullptr;
    m_pFrame = m_pFixture->Load();
    if (m_pFrame) {
        m_pFrame->show();
        Edit()->setFocus();
    }
    return m_pFrame;
}

QStringList TestAddressBox::Items() const
{
    QStringList items;
    for (int i = 0; i < m_pFrame->AddressBox().GetCount(); ++i)
        items.append(m_pFrame->AddressBox().GetItemText(i));
    return items;
}

void TestAddressBox::typedURLs_data()
{
    QTest::addColumn<bool>("keyThere");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("no key") << false << Values() << QStringList();
    QTest::newRow("empty key") << true << Values() << QStringList();
    QTest::newRow("gap at url4") << true
                                 << Values{{"url1", "a.example"}, {"url2", "b.example"},
                                           {"url3", "c.example"}, {"url5", "e.example"}}
                                 << QStringList{"a.example", "b.example", "c.example"};
    Values thirty;
    QStringList first24;
    for (int n = 30; n >= 1; --n)
        thirty.append({"url" + QByteArray::number(n), "site" + QByteArray::number(n) + ".example"});
    for (int n = 1; n <= 24; ++n)
        first24.append(QStringLiteral("site%1.example").arg(n));
    QTest::newRow("thirty values") << true << thirty << first24;
    QTest::newRow("empty and repeated values kept")
        << true << Values{{"url1", ""}, {"url2", "x.example"}, {"url3", "x.example"}, {"url4", "中文.example"}}
        << QStringList{"", "x.example", "x.example", "中文.example"};
    QTest::newRow("url1 missing") << true << Values{{"url2", "b.example"}} << QStringList();
}

void TestAddressBox::typedURLs()
{
    QFETCH(bool, keyThere);
    QFETCH(Values, values);
    QFETCH(QStringList, items);
    if (keyThere)
        QVERIFY(FrameFixture::WriteValues(kTypedURLsKey, values));
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    QCOMPARE(Items(), items);
    // Filling the list leaves the edit field alone.
    QCOMPARE(m_pFrame->AddressBox().GetWindowText(), QString());
    QCOMPARE(m_pFrame->LoadTypedURLs(), keyThere);
}

void TestAddressBox::enter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("address") << QStringLiteral("127.0.0.1:9/a");
    QTest::newRow("empty") << QString();
    QTest::newRow("spaces kept") << QStringLiteral("  127.0.0.1:9/b c ");
    // Qt would match this against the history item that differs in case only.
    QTest::newRow("case of a history item") << QStringLiteral("HISTORY.example");
}

void TestAddressBox::enter()
{
    QFETCH(QString, typed);
    QVERIFY(LoadWithHistory({"history.example"}));
    QTest::keyClicks(Edit(), typed);
    QTest::keyClick(Edit(), Qt::Key_Return);
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 1);
    QCOMPARE(m_pFrame->m_strNextURL, typed);
    QCOMPARE(Items(), (QStringList{"history.example", typed}));
    QCOMPARE(Edit()->text(), typed);
    QCOMPARE(theWindowTabCtrl.Window()->tabText(0), typed);
    // The focus leaving the box picks nothing.
    m_pFrame->MDIClient()->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 1);
    QCOMPARE(Edit()->text(), typed);
}

// The second Enter goes to the box, as keys from the keyboard do while it has the focus.
void TestAddressBox::enterTwice()
{
    QVERIFY(LoadWithHistory({}));
    QTest::keyClicks(Edit(), QStringLiteral("127.0.0.1:9/same"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    QTest::keyClick(&m_pFrame->AddressBox(), Qt::Key_Enter);
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 2);
    QCOMPARE(Items(), (QStringList{"127.0.0.1:9/same", "127.0.0.1:9/same"}));
}

void TestAddressBox::pick()
{
    QVERIFY(LoadWithHistory({"127.0.0.1:9/one", "127.0.0.1:9/two"}));
    CComboBoxEx& box = m_pFrame->AddressBox();
    box.showPopup();
    QAbstractItemView* pList = box.view();
    QTRY_VERIFY(pList->isVisible());
    pList->setCurrentIndex(box.model()->index(1, 0));
    QTest::keyClick(pList, Qt::Key_Return);
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 1);
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("127.0.0.1:9/two"));
    QCOMPARE(Items(), (QStringList{"127.0.0.1:9/one", "127.0.0.1:9/two"}));
    QCOMPARE(Edit()->text(), QStringLiteral("127.0.0.1:9/two"));
    QCOMPARE(theWindowTabCtrl.Window()->tabText(0), QStringLiteral("127.0.0.1:9/two"));
}

// Arrow keys on the closed box move through the items, as Qt does, but open nothing.
void TestAddressBox::noPickWithoutTheList()
{
    QVERIFY(LoadWithHistory({"127.0.0.1:9/one", "127.0.0.1:9/two"}));
    QTest::keyClick(Edit(), Qt::Key_Down);
    QTest::keyClick(Edit(), Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(FrameFixture::WindowCount(m_pFrame), 0);
    QCOMPARE(m_pFrame->m_strNextURL, QStringLiteral("lumo:start"));
}

LUMO_TEST_MAIN(TestAddressBox)
#include "tst_addressbox.moc"
