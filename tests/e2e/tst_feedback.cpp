// What the browser tells its user while it works, on the real engine with pages of a
// local server: loading in the status bar, link targets, the browser keys from every
// place the focus may be, find in the page, words typed as an address, tab tooltips,
// the page menu and downloads.
#include <QAction>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWebEngineHistory>
#include <functional>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "frame/StatusFeedback.h"
#include "browser/DownloadHandler.h"
#include "support/LumoTestMain.h"
#include "view/FrameBars.h"
#include "tabs/TabStripBar.h"
#include "view/FindBar.h"
#include "view/PageLoadState.h"

namespace {
QByteArray Page(const QByteArray& title, const QByteArray& body = QByteArray())
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body
        + "</body></html>";
}

// A link large enough to hit anywhere in the page's top left quarter.
const QByteArray kBigLink = "<a id=\"next\" href=\"/b.html\" style=\"display:block;width:400px;height:200px\">next</a>";

const QString kReady = QStringLiteral("就绪");

// Chinese arrives as an input method's committed text, as it does from a real one.
void Commit(QWidget* pWidget, const QString& strText)
{
    QInputMethodEvent event;
    event.setCommitString(strText);
    QApplication::sendEvent(pWidget, &event);
}
}  // namespace

class TstFeedback : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/a.html"), Page("Page A", kBigLink));
        m_server.Add(QStringLiteral("/b.html"), Page("Page B"));
        m_server.Add(QStringLiteral("/chinese.html"),
                     Page("中文", "<p>多文档浏览器是一种浏览器。</p><p>另一个浏览器。</p><p>没有别的。</p>"));
        m_server.Add(QStringLiteral("/download.html"),
                     Page("Downloads", "<a id=\"ok\" href=\"/data.bin\">ok</a> <a id=\"broken\" href=\"/broken.bin\">broken</a>"));
        m_pFrame = m_fixture.pFrame;
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void init() { QVERIFY(Activate()); }
    void cleanup()
    {
        CDownloadHandler::s_chooseSavePath = nullptr;
        m_fixture.CloseAll();
        // Whatever a row left behind ends with its window.
        for (const char* pszPath : {"/slow.html", "/data.bin", "/broken.bin"})
            m_server.Break(QString::fromLatin1(pszPath));
        QTRY_COMPARE(Status().GetMessageText(), kReady);
    }

    void slowPageShowsProgressThenReady()
    {
        m_server.AddHeld(QStringLiteral("/slow.html"), Page("Slow"), -1);
        QCOMPARE(Status().GetMessageText(), kReady);
        QVERIFY(!Status().IsProgressShown());
        QList<QRect> indicators;
        for (int i = 1; i < Status().GetCount(); ++i)
            indicators << Status().GetItemRect(i);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/slow.html")), false);
        QVERIFY(pView);
        const QString strLoading = QStringLiteral("正在打开网页 %1 …").arg(m_server.Url(QStringLiteral("/slow.html")));
        QTRY_COMPARE(Status().GetMessageText(), strLoading);
        QTRY_VERIFY(m_server.IsHolding(QStringLiteral("/slow.html")));
        QVERIFY(Status().IsProgressShown());
        QProgressBar* pProgress = Status().findChild<QProgressBar*>(QStringLiteral("ProgressPane"));
        QVERIFY(pProgress && pProgress->isVisible());
        // Nothing has arrived: the bar is busy rather than empty.
        QCOMPARE(Status().GetProgress(), 0);
        QCOMPARE(pProgress->maximum(), 0);
        // Beside the message pane, which gives up the room.
        QLabel* pMessage = Status().findChild<QLabel*>(QStringLiteral("MessagePane"));
        QVERIFY(pMessage->geometry().right() < pProgress->geometry().left());
        // The indicators keep their places.
        for (int i = 1; i < Status().GetCount(); ++i) {
            QVERIFY(indicators.at(i - 1).isValid());
            QCOMPARE(Status().GetItemRect(i), indicators.at(i - 1));
        }
        // A button's prompt still wins while the pointer is on it, and the loading text
        // comes back after it.
        QStatusTipEvent prompt(QStringLiteral("打印活动文档"));
        QApplication::sendEvent(m_pFrame, &prompt);
        QCOMPARE(Status().GetMessageText(), QStringLiteral("打印活动文档"));
        QVERIFY(!pProgress->isVisible());
        QStatusTipEvent gone{QString()};
        QApplication::sendEvent(m_pFrame, &gone);
        QCOMPARE(Status().GetMessageText(), strLoading);
        QVERIFY(pProgress->isVisible());
        QSignalSpy finished(pView->Browser(), &QWebEngineView::loadFinished);
        m_server.Release(QStringLiteral("/slow.html"));
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(Status().GetMessageText(), QStringLiteral("完成"));
        QVERIFY(!Status().IsProgressShown());
        QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), kReady, CStatusFeedback::kLoadedMs + 3000);
        QVERIFY(!pProgress->isVisible());
    }

    // The bar follows the window the user looks at, not the one that loads behind it.
    void barShowsTheActiveWindow()
    {
        m_server.AddHeld(QStringLiteral("/slow.html"), Page("Slow"), -1);
        CLumoView* pSlow = m_fixture.Open(m_server.Url(QStringLiteral("/slow.html")), false);
        QVERIFY(pSlow);
        QTRY_VERIFY(Status().IsProgressShown());
        CLumoView* pQuick = m_fixture.Open(m_server.Url(QStringLiteral("/b.html")));
        QVERIFY(pQuick);
        QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), kReady, CStatusFeedback::kLoadedMs + 3000);
        QVERIFY(!Status().IsProgressShown());
        m_pFrame->MDIActivate(pSlow->GetParentFrame());
        QTRY_VERIFY(Status().IsProgressShown());
        QVERIFY(Status().GetMessageText().startsWith(QStringLiteral("正在打开网页 ")));
    }

    void hoveringALinkShowsItsAddress()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), kReady, CStatusFeedback::kLoadedMs + 3000);
        QWidget* pPage = pView->Browser()->focusProxy();
        QVERIFY(pPage);
        QTest::mouseMove(pPage, QPoint(100, 100));
        QTRY_COMPARE(Status().GetMessageText(), m_server.Url(QStringLiteral("/b.html")));
        QTest::mouseMove(pPage, QPoint(600, 500));
        QTRY_COMPARE(Status().GetMessageText(), kReady);
    }

    // The link under the pointer belongs to its window: once another window is in
    // front, the bar tells about that one.
    void hoveredLinkGoesWithItsWindow()
    {
        CLumoView* pOther = m_fixture.Open(m_server.Url(QStringLiteral("/b.html")));
        QVERIFY(pOther);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), kReady, CStatusFeedback::kLoadedMs + 3000);
        QTest::mouseMove(pView->Browser()->focusProxy(), QPoint(100, 100));
        QTRY_COMPARE(Status().GetMessageText(), m_server.Url(QStringLiteral("/b.html")));
        m_pFrame->MDIActivate(pOther->GetParentFrame());
        QTRY_COMPARE(m_pFrame->MDIGetActive(), pOther->GetParentFrame());
        QTRY_COMPARE(Status().GetMessageText(), kReady);
    }

    // Nothing a page or a user can make the bar say sizes the main window: not an address
    // a page sends itself to without a click, not a link under the pointer, not one that
    // arrives by the road every window takes (the command line, the bus, Favorites).
    void longAddressNeverWidensTheMainWindow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("page sends itself") << QStringLiteral("self");
        QTest::newRow("link under the pointer") << QStringLiteral("hover");
        QTest::newRow("new window's address") << QStringLiteral("open");
    }
    void longAddressNeverWidensTheMainWindow()
    {
        QFETCH(QString, way);
        const QString strLong = m_server.Url(QStringLiteral("/long.html?q=")) + QString(20000, QLatin1Char('a'));
        const QByteArray longUtf8 = strLong.toUtf8();
        m_server.AddHeld(QStringLiteral("/long.html"), Page("Long"), -1);
        m_server.Add(QStringLiteral("/self.html"),
                     Page("Self", "<script>setTimeout(function(){ location.href = '" + longUtf8 + "'; }, 0);</script>"));
        m_server.Add(QStringLiteral("/hover.html"),
                     Page("Hover", "<a href=\"" + longUtf8 + "\" style=\"display:block;width:400px;height:200px\">x</a>"));
        const int nWidth = m_pFrame->width();
        const int nScreen = m_pFrame->screen()->availableGeometry().width();
        if (way == QLatin1String("self")) {
            QVERIFY(m_fixture.Open(m_server.Url(QStringLiteral("/self.html")), false));
            QTRY_VERIFY_WITH_TIMEOUT(Status().GetMessageText().contains(strLong), 20000);
        } else if (way == QLatin1String("hover")) {
            CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/hover.html")));
            QVERIFY(pView);
            QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), kReady, CStatusFeedback::kLoadedMs + 3000);
            QTest::mouseMove(pView->Browser()->focusProxy(), QPoint(100, 100));
            QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), strLong, 20000);
        } else {
            QVERIFY(m_fixture.Open(strLong, false));
            QTRY_VERIFY_WITH_TIMEOUT(Status().GetMessageText().contains(strLong), 20000);
        }
        // Layouts settle after the events that the new text posts.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(m_pFrame->minimumSizeHint().width() <= nScreen,
                 qPrintable(QStringLiteral("the window asks for %1 px").arg(m_pFrame->minimumSizeHint().width())));
        QCOMPARE(m_pFrame->width(), nWidth);
        // What the pane shows is the start of the address, cut to fit.
        auto* pPane = Status().findChild<QLabel*>(QStringLiteral("MessagePane"));
        QVERIFY(pPane);
        QVERIFY(pPane->width() < nScreen);
        m_server.Break(QStringLiteral("/long.html"));
    }

    void keysActFromEveryFocusPlace_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("place");
        for (const char* pszKeys : {"F5", "Ctrl+R", "Esc", "Alt+Left", "Alt+Right", "Ctrl+L", "Alt+D", "Ctrl+F",
                                    "Ctrl+=", "Ctrl++", "Ctrl+-", "Ctrl+0"}) {
            for (const char* pszPlace : {"page", "address box", "tab strip"})
                QTest::addRow("%s from the %s", pszKeys, pszPlace) << QString::fromLatin1(pszKeys) << QString::fromLatin1(pszPlace);
        }
    }
    void keysActFromEveryFocusPlace()
    {
        QFETCH(QString, keys);
        QFETCH(QString, place);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QWebEngineView* pBrowser = pView->Browser();
        QLineEdit* pAddress = m_pFrame->AddressBox().lineEdit();
        pAddress->setText(QStringLiteral("typed before"));
        std::function<void()> check;
        if (keys == QLatin1String("F5") || keys == QLatin1String("Ctrl+R")) {
            const int nBefore = int(m_server.m_requests.count(QStringLiteral("/a.html")));
            check = [=] {
                QTRY_COMPARE_WITH_TIMEOUT(int(m_server.m_requests.count(QStringLiteral("/a.html"))), nBefore + 1,
                    E2eLumoFixture::kLoadMs);
            };
        } else if (keys == QLatin1String("Esc")) {
            m_server.AddHeld(QStringLiteral("/slow.html"), Page("Slow"), -1);
            pBrowser->load(QUrl(m_server.Url(QStringLiteral("/slow.html"))));
            QTRY_VERIFY(pView->LoadState()->IsLoading());
            QTRY_VERIFY(m_server.IsHolding(QStringLiteral("/slow.html")));
            check = [=] { QTRY_VERIFY(!pView->LoadState()->IsLoading()); };
        } else if (keys == QLatin1String("Alt+Left") || keys == QLatin1String("Alt+Right")) {
            QVERIFY(E2eLumoFixture::WaitForLoad(pView, [=] { QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("next"))); }));
            if (keys == QLatin1String("Alt+Right")) {
                pBrowser->back();
                QTRY_COMPARE_WITH_TIMEOUT(pBrowser->url().toString(), m_server.Url(QStringLiteral("/a.html")),
                    E2eLumoFixture::kLoadMs);
                check = [=] {
                    QTRY_COMPARE_WITH_TIMEOUT(pBrowser->url().toString(), m_server.Url(QStringLiteral("/b.html")),
                        E2eLumoFixture::kLoadMs);
                };
            } else {
                check = [=] {
                    QTRY_COMPARE_WITH_TIMEOUT(pBrowser->url().toString(), m_server.Url(QStringLiteral("/a.html")),
                        E2eLumoFixture::kLoadMs);
                };
            }
        } else if (keys == QLatin1String("Ctrl+L") || keys == QLatin1String("Alt+D")) {
            check = [=] {
                QTRY_COMPARE(QApplication::focusWidget(), &m_pFrame->AddressBox());
                QCOMPARE(pAddress->selectedText(), QStringLiteral("typed before"));
            };
        } else if (keys == QLatin1String("Ctrl+F")) {
            check = [=] {
                QTRY_VERIFY(pView->FindBar()->isVisible());
                QVERIFY(pView->FindBar()->Field()->hasFocus());
                // One row at the bottom of the window; the page keeps the rest of its height
                // below the bars at the top.
                const QRect bar = pView->FindBar()->geometry();
                QVERIFY(bar.top() > pBrowser->geometry().bottom());
                QCOMPARE(bar.height(), pView->FindBar()->sizeHint().height());
                QVERIFY(pView->height() - pView->TopBars()->height() - pBrowser->height() < 2 * bar.height());
            };
        } else {
            const double dStart = keys == QLatin1String("Ctrl+0") ? 1.5 : 1.0;
            pBrowser->setZoomFactor(dStart);
            const double dExpected = keys == QLatin1String("Ctrl+-") ? 0.9 : keys == QLatin1String("Ctrl+0") ? 1.0 : 1.1;
            check = [=] { QTRY_VERIFY(qFuzzyCompare(pBrowser->zoomFactor(), dExpected)); };
        }
        QVERIFY(Activate());
        QWidget* pFocus = nullptr;
        if (place == QLatin1String("page")) {
            pBrowser->setFocus();
            pFocus = pBrowser->focusProxy();
        } else if (place == QLatin1String("address box")) {
            // The box keeps the focus and hands the keys on to its field.
            pFocus = &m_pFrame->AddressBox();
            pFocus->setFocus();
            pAddress->deselect();
        } else {
            pFocus = theWindowTabCtrl.Window();
            pFocus->setFocus();
        }
        QTRY_COMPARE(QApplication::focusWidget(), pFocus);
        Keys(pFocus, keys);
        check();
        if (QTest::currentTestFailed())
            return;
        // The keys change nothing of the window's first address on its tab.
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{m_server.Url(QStringLiteral("/a.html"))});
    }

    // Without a browser window the page's keys find no command and do nothing; the
    // address box's key still works. No menu shows any of these keys.
    void keysWithoutAWindow()
    {
        QCOMPARE(theViewManager.GetCount(), 0);
        CComboBoxEx* pBox = &m_pFrame->AddressBox();
        pBox->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pBox);
        for (const char* pszKeys : {"F5", "Esc", "Alt+Left", "Ctrl+F", "Ctrl+=", "Ctrl+0"})
            Keys(pBox, QString::fromLatin1(pszKeys));
        QCOMPARE(theViewManager.GetCount(), 0);
        pBox->lineEdit()->setText(QStringLiteral("abc"));
        m_pFrame->ToolBar().setFocus();
        Keys(m_pFrame, QStringLiteral("Ctrl+L"));
        QTRY_COMPARE(QApplication::focusWidget(), pBox);
        QCOMPARE(pBox->lineEdit()->selectedText(), QStringLiteral("abc"));
        for (UINT nID : {ID_VIEW_REFRESH, ID_VIEW_STOP, ID_GO_BACK, ID_GO_FORWARD, ID_EDIT_FIND})
            QVERIFY(m_pFrame->Commands()->Action(nID)->shortcuts().isEmpty());
    }

    // Esc belongs to a page that is not loading: the page sees it, and nothing stops.
    void escapeReachesAPageAtRest()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, QStringLiteral("window.escapes = 0; document.addEventListener('keydown', function (e) {"
                                                 " if (e.key === 'Escape') ++window.escapes; });"));
        pView->Browser()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pView->Browser()->focusProxy());
        QVERIFY(E2eLumoFixture::WaitForFirstPaint(pView));
        QTest::keyClick(pView->Browser()->focusProxy(), Qt::Key_Escape);
        QTRY_COMPARE(E2eLumoFixture::Js(pView, QStringLiteral("window.escapes")).toInt(), 1);
    }

    // In the find bar Esc closes the bar, also while the page loads: the page goes on.
    void escapeInTheFindBarLeavesALoadingPageAlone()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        m_server.AddHeld(QStringLiteral("/slow.html"), Page("Slow"), -1);
        pView->Browser()->load(QUrl(m_server.Url(QStringLiteral("/slow.html"))));
        QTRY_VERIFY(m_server.IsHolding(QStringLiteral("/slow.html")));
        QVERIFY(pView->LoadState()->IsLoading());
        Keys(pView->Browser()->focusProxy(), QStringLiteral("Ctrl+F"));
        CFindBar* pBar = pView->FindBar();
        QTRY_VERIFY(pBar->Field()->hasFocus());
        QTest::keyClick(pBar->Field(), Qt::Key_Escape);
        QVERIFY(!pBar->isVisible());
        QVERIFY(pView->LoadState()->IsLoading());
        QSignalSpy finished(pView->Browser(), &QWebEngineView::loadFinished);
        m_server.Release(QStringLiteral("/slow.html"));
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first().first().toBool(), true);
    }

    // The child window's own key, as before: it acts while the focus is inside the
    // window (the page or its find bar).
    void ctrlWClosesTheActiveWindow_data()
    {
        QTest::addColumn<QString>("place");
        for (const char* pszPlace : {"page", "find bar"})
            QTest::newRow(pszPlace) << QString::fromLatin1(pszPlace);
    }
    void ctrlWClosesTheActiveWindow()
    {
        QFETCH(QString, place);
        CLumoView* pFirst = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        CLumoView* pSecond = m_fixture.Open(m_server.Url(QStringLiteral("/b.html")));
        QVERIFY(pFirst && pSecond);
        QWidget* pFocus = pSecond->Browser();
        if (place == QLatin1String("find bar")) {
            pSecond->FindBar()->Open();
            pFocus = pSecond->FindBar()->Field();
        }
        pFocus->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == pFocus->focusProxy()
                                                    || QApplication::focusWidget() == pFocus));
        Keys(QApplication::focusWidget(), QStringLiteral("Ctrl+W"));
        QTRY_COMPARE(theViewManager.GetCount(), 1);
        QCOMPARE(theViewManager.m_apViews.first(), pFirst);
    }

    void findCountsMatchesInAChinesePage()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/chinese.html")));
        QVERIFY(pView);
        QWidget* pBrowser = pView->Browser();
        pBrowser->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pBrowser->focusProxy());
        // The lines of text, once painted; the find bar takes room below them only.
        QImage before;
        QTRY_VERIFY(!(before = TextArea(pBrowser)).isNull() && before != Blank(before));
        Keys(pBrowser->focusProxy(), QStringLiteral("Ctrl+F"));
        CFindBar* pBar = pView->FindBar();
        QTRY_VERIFY(pBar->Field()->hasFocus());
        // Typed one character at a time: the bar searches as it goes.
        Commit(pBar->Field(), QStringLiteral("浏览"));
        QTRY_COMPARE(pBar->CountText(), QStringLiteral("1 / 3"));
        Commit(pBar->Field(), QStringLiteral("器是"));
        QTRY_COMPARE(pBar->CountText(), QStringLiteral("1 / 1"));
        QTest::keyClick(pBar->Field(), Qt::Key_Backspace);
        QTRY_COMPARE(pBar->CountText(), QStringLiteral("1 / 3"));
        QTest::keyClick(pBar->Field(), Qt::Key_Return);
        QTRY_COMPARE(pBar->CountText(), QStringLiteral("2 / 3"));
        QTest::keyClick(pBar->Field(), Qt::Key_Return);
        QTRY_COMPARE(pBar->CountText(), QStringLiteral("3 / 3"));
        QTest::keyClick(pBar->Field(), Qt::Key_Return, Qt::ShiftModifier);
        QTRY_COMPARE(pBar->CountText(), QStringLiteral("2 / 3"));
        QTRY_VERIFY(TextArea(pBrowser) != before);
        Commit(pBar->Field(), QStringLiteral("们"));
        QTRY_COMPARE(pBar->CountText(), QStringLiteral("无匹配"));
        QTest::keyClick(pBar->Field(), Qt::Key_Backspace);
        QTRY_VERIFY(pBar->CountText().endsWith(QStringLiteral(" / 3")));
        // Esc closes the bar, takes the highlight away and gives the page the focus.
        QTest::keyClick(pBar->Field(), Qt::Key_Escape);
        QVERIFY(!pBar->isVisible());
        QVERIFY(pView->LoadState() && !pView->LoadState()->IsLoading());
        // As in other browsers the match found last stays selected; without that selection
        // the page looks as it did before the search, so no match is marked any more.
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("window.getSelection().toString()")).toString(), QStringLiteral("浏览器"));
        E2eLumoFixture::Js(pView, QStringLiteral("window.getSelection().removeAllRanges()"));
        QTRY_COMPARE(TextArea(pBrowser), before);
        QTRY_COMPARE(QApplication::focusWidget(), pBrowser->focusProxy());
        // Open again: the words are still there, selected, and found again.
        Keys(pBrowser->focusProxy(), QStringLiteral("Ctrl+F"));
        QTRY_VERIFY(pBar->Field()->hasFocus());
        QCOMPARE(pBar->Field()->selectedText(), QStringLiteral("浏览器"));
        QTRY_VERIFY(pBar->CountText().endsWith(QStringLiteral(" / 3")));
        // Another page in the window: the open bar counts there.
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [pView, this] {
            pView->Browser()->load(QUrl(m_server.Url(QStringLiteral("/b.html"))));
        }));
        QTRY_COMPARE(pBar->CountText(), QStringLiteral("无匹配"));
    }

    void wordsTypedAsAnAddressReachTheSearchPage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("latin words") << QStringLiteral("lumo browser help");
        QTest::newRow("chinese words and signs") << QStringLiteral("天气 预报 c++ & 50%");
        QTest::newRow("single latin word") << QStringLiteral("weather");
        QTest::newRow("single chinese word") << QStringLiteral("天气预报");
    }
    void wordsTypedAsAnAddressReachTheSearchPage()
    {
        QFETCH(QString, typed);
        QLineEdit* pAddress = m_pFrame->AddressBox().lineEdit();
        pAddress->clear();
        pAddress->setFocus();
        Commit(pAddress, typed);
        QTest::keyClick(&m_pFrame->AddressBox(), Qt::Key_Return);
        QCOMPARE(theViewManager.GetCount(), 1);
        CLumoView* pView = m_fixture.Views().first();
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->url().adjusted(QUrl::RemoveQuery), QUrl(QStringLiteral("qrc:/res/pages/search.html")),
            E2eLumoFixture::kLoadMs);
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("Lumo 搜索"), E2eLumoFixture::kLoadMs);
        QTRY_COMPARE_WITH_TIMEOUT(E2eLumoFixture::Js(pView, QStringLiteral("document.querySelector('input[name=q]').value")).toString(), typed,
            E2eLumoFixture::kLoadMs);
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("document.getElementById('words').textContent")).toString(), typed);
        // The tab keeps what was typed, as for every address.
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{typed});
    }

    void tabTooltipTellsTheCurrentPage()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [=] { QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("next"))); }));
        QTRY_COMPARE(pView->Browser()->title(), QStringLiteral("Page B"));
        CTabStripBar* pBar = theWindowTabCtrl.Window();
        const QPoint pt = pBar->tabRect(0).center();
        QHelpEvent help(QEvent::ToolTip, pt, pBar->mapToGlobal(pt));
        QApplication::sendEvent(pBar, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Page B\n") + m_server.Url(QStringLiteral("/b.html")));
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{m_server.Url(QStringLiteral("/a.html"))});
        QToolTip::hideText();
    }

    void pageMenuOpensLinksOnlyInNewWindows()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        QSignalSpy asked(pView->Browser(), &QWidget::customContextMenuRequested);
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("document.title")).toString(), QStringLiteral("Page A"));
        QVERIFY(E2eLumoFixture::WaitForFirstPaint(pView));
        QTest::mouseClick(pView->Browser()->focusProxy(), Qt::RightButton, {}, QPoint(100, 100));
        QVERIFY(asked.count() || asked.wait(10000));
        QMenu* pMenu = nullptr;
        QTRY_VERIFY((pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QWebEnginePage* pPage = pView->Browser()->page();
        const QList<QAction*> actions = pMenu->actions();
        QVERIFY(!actions.contains(pPage->action(QWebEnginePage::OpenLinkInNewTab)));
        QVERIFY(!actions.contains(pPage->action(QWebEnginePage::OpenLinkInNewBackgroundTab)));
        QVERIFY(actions.contains(pPage->action(QWebEnginePage::CopyLinkToClipboard)));
        QVERIFY(!actions.first()->isSeparator() && !actions.last()->isSeparator());
        QAction* pNewWindow = pPage->action(QWebEnginePage::OpenLinkInNewWindow);
        QVERIFY(actions.contains(pNewWindow));
        pMenu->close();
        // Through the one road: the pending address, then New, so the tab names the link;
        // afterwards the pending address is the user's again.
        pNewWindow->trigger();
        QTRY_COMPARE(theViewManager.GetCount(), 2);
        QCOMPARE(m_pFrame->m_strNextURL, m_server.Url(QStringLiteral("/a.html")));
        QCOMPARE(E2eLumoFixture::TabTexts(),
                 (QStringList{m_server.Url(QStringLiteral("/a.html")), m_server.Url(QStringLiteral("/b.html"))}));
    }

    void downloadShowsNameProgressAndEnd_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("completes");
        QTest::newRow("completes") << QStringLiteral("ok") << true;
        QTest::newRow("breaks off") << QStringLiteral("broken") << false;
    }
    void downloadShowsNameProgressAndEnd()
    {
        QFETCH(QString, link);
        QFETCH(bool, completes);
        const QString strPath = completes ? QStringLiteral("/data.bin") : QStringLiteral("/broken.bin");
        const QString strName = QStringLiteral("数据 %1.bin").arg(link);
        const QByteArray disposition = "Content-Disposition: attachment; filename*=UTF-8''"
            + QUrl::toPercentEncoding(strName) + "\r\n";
        m_server.AddHeld(strPath, QByteArray(200000, 'x'), 100000, "application/octet-stream", disposition);
        const QString strTarget = m_fixture.home.filePath(strName);
        CDownloadHandler::s_chooseSavePath = [strTarget](QWidget*, const QString&, const QString&) { return strTarget; };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/download.html")));
        QVERIFY(pView);
        QVERIFY(E2eLumoFixture::Click(pView, link));
        QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), QStringLiteral("正在下载 %1 … 50%").arg(strName), 10000);
        if (completes) {
            m_server.Release(strPath);
        } else {
            // Gone for good: the engine's attempt to resume finds nothing.
            m_server.Remove(strPath);
            m_server.Break(strPath);
        }
        const QString strEnd = (completes ? QStringLiteral("已下载 %1") : QStringLiteral("未能下载 %1")).arg(strName);
        QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), strEnd, 10000);
        QCOMPARE(QFileInfo::exists(strTarget), completes);
        if (!completes) {
            QMessageBox* pBox = nullptr;
            QTRY_VERIFY((pBox = m_pFrame->findChild<QMessageBox*>(QStringLiteral("DownloadFailed"))));
            pBox->close();
        }
        // For a few seconds, then the bar is idle again.
        QTRY_COMPARE_WITH_TIMEOUT(Status().GetMessageText(), kReady, CStatusFeedback::kDownloadNoticeMs + 3000);
    }

private:
    bool Activate() { return E2eLumoFixture::Activate(m_pFrame); }
    void Keys(QWidget* pWidget, const QString& strKeys)
    {
        QVERIFY(Activate());
        QTest::keySequence(pWidget, QKeySequence(strKeys));
    }

    static QImage TextArea(QWidget* pBrowser) { return pBrowser->grab(QRect(0, 0, 300, 120)).toImage(); }
    static QImage Blank(const QImage& like)
    {
        QImage blank(like.size(), like.format());
        blank.fill(Qt::white);
        return blank;
    }

    CStatusBar& Status() { return m_pFrame->StatusBar(); }

    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
    CMainFrame* m_pFrame = nullptr;
};

LUMO_TEST_MAIN(TstFeedback)
#include "tst_feedback.moc"
