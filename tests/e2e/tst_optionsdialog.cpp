// The options dialog in the running program: it opens from its command, from the built-in
// start page's link and from the bars' context menu; what it writes takes effect in the
// windows at once, and the real program started again on the same store uses it.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcessEnvironment>

#include "app/OptionsDlg.h"
#include "browser/BrowserSettings.h"
#include "browser/OptionValues.h"
#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoRun.h"
#include "support/LumoTestMain.h"

class TstOptionsDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        for (const char* pszPath : {"/start", "/home", "/find", "/web"})
            m_server.Add(QString::fromLatin1(pszPath),
                         QByteArray("<!DOCTYPE html><html><head><title>") + pszPath + "</title></head><body>"
                             "<a id=\"options\" href=\"lumo:options\">设置</a></body></html>");
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup()
    {
        delete COptionsDlg::Current();
        m_fixture.CloseAll();
    }

    void commandOpensIt()
    {
        QVERIFY(m_fixture.pFrame->SendCommand(ID_TOOLS_OPTIONS));
        QTRY_VERIFY(COptionsDlg::Current() && COptionsDlg::Current()->isVisible());
    }

    void barsContextMenuOpensIt()
    {
        std::unique_ptr<QMenu> pMenu(m_fixture.pFrame->createPopupMenu());
        QAction* pOptions = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->text().startsWith(QStringLiteral("Lumo 选项")))
                pOptions = pAction;
        }
        QVERIFY(pOptions);
        // Opening the menu asks the command route which items are enabled.
        pMenu->popup(m_fixture.pFrame->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(pMenu->isVisible());
        QVERIFY(pOptions->isEnabled());
        pOptions->trigger();
        QTRY_VERIFY(COptionsDlg::Current() && COptionsDlg::Current()->isVisible());
    }

    void startPageLinkOpensIt()
    {
        CLumoView* pView = m_fixture.Open(QStringLiteral("lumo:start"));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("options")));
        QTRY_VERIFY_WITH_TIMEOUT(COptionsDlg::Current() && COptionsDlg::Current()->isVisible(), 10000);
        // The page stays where it was.
        QCOMPARE(pView->Browser()->url().toString(), QStringLiteral("lumo:start"));
    }

    // A web page's link to the same address reaches no command of the program.
    void webPageLinkOpensNothing()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/web")));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("options")));
        // The same click on a page of Lumo's own opens the dialog at once; a round trip
        // to the page after the click shows that the click has been dealt with.
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("1 + 1")).toInt(), 2);
        QCoreApplication::processEvents();
        QVERIFY(!COptionsDlg::Current());
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/web")));
    }

    void changesApplyAtOnce()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/web")));
        QVERIFY(pView);
        COptionsDlg* pDlg = COptionsDlg::Show(m_fixture.pFrame);
        pDlg->findChild<QLineEdit*>(QStringLiteral("StartAddress"))->setText(m_server.Url(QStringLiteral("/start")));
        pDlg->findChild<QLineEdit*>(QStringLiteral("HomePage"))->setText(m_server.Url(QStringLiteral("/home")));
        auto* pPreset = pDlg->findChild<QComboBox*>(QStringLiteral("SearchPreset"));
        pPreset->setCurrentIndex(pPreset->count() - 1);
        emit pPreset->activated(pPreset->count() - 1);
        pDlg->findChild<QLineEdit*>(QStringLiteral("SearchPage"))->setText(m_server.Url(QStringLiteral("/find?w=%s")));
        QVERIFY2(pDlg->Apply(), qPrintable(pDlg->ProblemText()));

        // The Home button of a window that was open before.
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [&] { pView->GoHome(); }));
        QCOMPARE(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/home")));
        // Words typed as an address.
        CLumoView* pSearch = m_fixture.Open(QStringLiteral("天气 预报"));
        QVERIFY(pSearch);
        QCOMPARE(pSearch->Browser()->url().toString(QUrl::FullyEncoded),
                 m_server.Url(QStringLiteral("/find?w=%E5%A4%A9%E6%B0%94%20%E9%A2%84%E6%8A%A5")));
        // The Search button goes to the search address without words.
        QVERIFY(E2eLumoFixture::WaitForLoad(pSearch, [&] { pSearch->GoSearch(); }));
        QCOMPARE(pSearch->Browser()->url().toString(), m_server.Url(QStringLiteral("/find?w=")));
    }

    void newWindowTakesNewStartPage()
    {
        m_fixture.pFrame->m_strNextURL = CBrowserSettings::StartAddress();
        COptionsDlg* pDlg = COptionsDlg::Show(m_fixture.pFrame);
        pDlg->findChild<QLineEdit*>(QStringLiteral("StartAddress"))->setText(m_server.Url(QStringLiteral("/home")));
        QVERIFY(pDlg->Apply());
        const int nBefore = theViewManager.GetCount();
        QVERIFY(m_fixture.pFrame->SendCommand(ID_FILE_NEW));
        QCOMPARE(theViewManager.GetCount(), nBefore + 1);
        CLumoView* pView = theViewManager.m_apViews.last();
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->url().toString(), m_server.Url(QStringLiteral("/home")), 20000);
    }

    // The real program started on the same store opens its first window at the stored
    // start page.
    void nextRunUsesThem()
    {
        QVERIFY(COptionValues::WriteText(COptionValues::kStartAddress, m_server.Url(QStringLiteral("/start"))).Ok());
        LumoRun lumo(LumoRun::ReportingEnvironment());
        lumo.Start({});
        QVERIFY2(lumo.WaitForLine(QStringLiteral("smoke: running")), qPrintable(lumo.m_strOut + lumo.m_strErr));
        QTRY_VERIFY_WITH_TIMEOUT(!lumo.WindowLines().filter(m_server.Url(QStringLiteral("/start"))).isEmpty(), 60000);
        QVERIFY(lumo.WindowLines().constFirst().startsWith(QStringLiteral("smoke: window loaded ")));
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstOptionsDialog)
#include "tst_optionsdialog.moc"
