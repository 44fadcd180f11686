// The address box's list remembers across runs: what the user entered and saw load comes
// first in the next run's list, most recent first; failed loads and words for the search
// page are not kept.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>

#include "e2e/e2e_httpserver.h"
#include "e2e/e2e_lumofixture.h"
#include "browser/TypedUrlHistory.h"
#include "support/LumoRun.h"
#include "support/LumoTestMain.h"

class TstTypedAddresses : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/a.html"), "<!DOCTYPE html><title>A</title>");
        m_server.Add(QStringLiteral("/b.html"), "<!DOCTYPE html><title>B</title>");
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup() { m_fixture.CloseAll(); }

    void enteredAddressIsKept_data();
    void enteredAddressIsKept();
    void pickedAddressMovesToTheFront();
    void nextRunListsThemMostRecentFirst();

private:
    // Enter in the address box, as the user does it; the new window's first load ends.
    bool Enter(const QString& strText)
    {
        QLineEdit* pEdit = m_fixture.pFrame->AddressBox().lineEdit();
        pEdit->setFocus();
        // Keys can type Latin-1 only; an input method gives the rest as one text.
        pEdit->setText(strText);
        const int nBefore = theViewManager.GetCount();
        QTest::keyClick(pEdit, Qt::Key_Return);
        if (theViewManager.GetCount() != nBefore + 1)
            return false;
        QSignalSpy spy(m_fixture.Views().constLast()->Browser(), &QWebEngineView::loadFinished);
        return spy.wait(20000);
    }
    QString Url(const char* pszPath) const { return m_server.Url(QString::fromLatin1(pszPath)); }

    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

void TstTypedAddresses::enteredAddressIsKept_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    QTest::newRow("page that loads") << "/a.html" << true;
    QTest::newRow("no scheme") << "noscheme:/b.html" << true;
    QTest::newRow("nobody listens") << "http://127.0.0.1:9/" << false;
    QTest::newRow("words for the search page") << "天气 预报" << false;
}

void TstTypedAddresses::enteredAddressIsKept()
{
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    if (typed.startsWith(QLatin1Char('/')))
        typed = Url(typed.toLatin1().constData());
    else if (typed.startsWith(QLatin1String("noscheme:")))
        typed = Url(typed.mid(9).toLatin1().constData()).mid(int(qstrlen("http://")));
    const QStringList astrBefore = CTypedUrlHistory::Read();
    QVERIFY(Enter(typed));
    if (kept)
        QTRY_COMPARE(CTypedUrlHistory::Read().value(0), typed);
    else
        QCOMPARE(CTypedUrlHistory::Read(), astrBefore);
}

// Picking an earlier address from the list counts as entering it again; the list of
// this run stays as it is.
void TstTypedAddresses::pickedAddressMovesToTheFront()
{
    CComboBoxEx& box = m_fixture.pFrame->AddressBox();
    const QString strA = Url("/a.html");
    QVERIFY(Enter(Url("/b.html")));
    QTRY_COMPARE(CTypedUrlHistory::Read().value(0), Url("/b.html"));
    const int nItem = box.findText(strA);
    QVERIFY(nItem >= 0);
    const int nItems = box.GetCount();
    const int nWindows = theViewManager.GetCount();
    box.showPopup();
    QTRY_VERIFY(box.view()->isVisible());
    box.view()->setCurrentIndex(box.model()->index(nItem, 0));
    QTest::keyClick(box.view(), Qt::Key_Return);
    QCOMPARE(theViewManager.GetCount(), nWindows + 1);
    QTRY_COMPARE_WITH_TIMEOUT(CTypedUrlHistory::Read().value(0), strA, 20000);
    QCOMPARE(CTypedUrlHistory::Read().count(strA), 1);
    QCOMPARE(box.GetCount(), nItems);
}

// The real program started again on the same store lists what this run kept.
void TstTypedAddresses::nextRunListsThemMostRecentFirst()
{
    const QStringList astrKept = CTypedUrlHistory::Read();
    QCOMPARE(astrKept.size(), 3);
    LumoRun lumo(LumoRun::ReportingEnvironment());
    lumo.Start({});
    QVERIFY2(lumo.WaitForLine(QStringLiteral("smoke: running")), qPrintable(lumo.m_strOut + lumo.m_strErr));
    QStringList astrItems;
    for (const QString& strLine : lumo.Lines()) {
        static const QString kItem = QStringLiteral("smoke: address item ");
        if (strLine.startsWith(kItem))
            astrItems << strLine.mid(kItem.size()).section(QLatin1Char(' '), 1);
    }
    QCOMPARE(astrItems, astrKept);
    QCOMPARE(astrItems.value(0), Url("/a.html"));
}

LUMO_TEST_MAIN(TstTypedAddresses)
#include "tst_typedaddresses.moc"
