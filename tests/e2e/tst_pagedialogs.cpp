// The dialogs of a page's alert(), confirm() and prompt() on the real engine: the
// program's own, captioned with the page's origin, blocking only the page's window; from
// the second on they offer to stop the page's dialogs, and a page that loops on alert()
// is escaped that way. Closing the window or the program works while one shows.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "browser/PageDialog.h"
#include "support/LumoTestMain.h"

namespace {
QByteArray Page(const QByteArray& title, const QByteArray& body = QByteArray())
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body
        + "</body></html>";
}

QList<CPageDialog*> ShownDialogs()
{
    QList<CPageDialog*> shown;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* pWindow : windows) {
        if (auto* pDialog = qobject_cast<CPageDialog*>(pWindow); pDialog && pDialog->isVisible())
            shown << pDialog;
    }
    return shown;
}

// What printing shows: the preview, and the print dialog its print button leads to.
QList<QDialog*> ShownPrintDialogs()
{
    QList<QDialog*> shown;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* pWindow : windows) {
        auto* pDialog = qobject_cast<QDialog*>(pWindow);
        if (pDialog && pDialog->isVisible()
            && (qobject_cast<QPrintPreviewDialog*>(pDialog) || qobject_cast<QPrintDialog*>(pDialog)))
            shown << pDialog;
    }
    return shown;
}

// A dialog left open holds the test inside its loop for good: past the bound, every
// dialog still shown is closed and named, so that the test ends with a message.
class StuckDialogs : public QObject {
public:
    explicit StuckDialogs(int nMs)
    {
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, [this, nMs] {
            if (m_clock.elapsed() < nMs)
                return;
            const QList<QWidget*> windows = QApplication::topLevelWidgets();
            for (QWidget* pWindow : windows) {
                if (auto* pDialog = qobject_cast<QDialog*>(pWindow); pDialog && pDialog->isVisible()) {
                    m_closed << QStringLiteral("%1 left open after %2 ms").arg(QString::fromLatin1(pDialog->metaObject()->className())).arg(m_clock.elapsed());
                    pDialog->reject();
                }
            }
        });
        m_timer.start(100);
    }
    const QStringList& Closed() const { return m_closed; }
    QByteArray Report() const { return m_closed.isEmpty() ? QByteArray("no dialog stuck") : m_closed.join(QLatin1String("; ")).toUtf8(); }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    QStringList m_closed;
};

QString MessageOf(CPageDialog* pDialog)
{
    auto* pLabel = pDialog->findChild<QLabel*>(QStringLiteral("PageMessage"));
    return pLabel ? pLabel->text() : QString();
}

QCheckBox* SuppressBoxOf(CPageDialog* pDialog)
{
    return pDialog->findChild<QCheckBox*>(QStringLiteral("PageSuppress"));
}

void Press(CPageDialog* pDialog, const char* pszButton)
{
    if (auto* pButton = pDialog->findChild<QPushButton*>(QString::fromLatin1(pszButton)))
        pButton->click();
}

// Starts a script without waiting for it: it waits on the dialogs it opens.
void Start(CLumoView* pView, const QString& strScript)
{
    pView->Browser()->page()->runJavaScript(strScript);
}

// The user in front of the page's dialogs. A dialog waits in an event loop of its own
// inside the engine's call, so the test's own code does not run until it is answered;
// the user is a timer, which runs in that loop. Each dialog that shows is noted, then
// answered by m_answer (by default OK).
class DialogUser : public QObject {
public:
    struct Seen {
        QString strCaption;
        QString strMessage;
        bool bSuppressOffered = false;
        bool bAppBlocked = false;     // some dialog blocks the whole program
        bool bPageTakesInput = false;
        int nCaptionAdvance = 0;      // the caption's text, in a bold face
        int nWidth = 0;
    };

    std::function<void(CPageDialog*, int)> m_answer = [](CPageDialog* pDialog, int) { Press(pDialog, "PageOk"); };
    QList<Seen> m_seen;

    DialogUser()
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogUser::Poll);
        m_timer.start(20);
    }

private:
    void Poll()
    {
        for (CPageDialog* pDialog : ShownDialogs()) {
            if (m_answered.contains(pDialog))
                continue;
            m_answered.append(pDialog);
            Seen seen;
            seen.strCaption = pDialog->windowTitle();
            QFont titleFont = pDialog->font();
            titleFont.setBold(true);
            seen.nCaptionAdvance = QFontMetrics(titleFont).horizontalAdvance(seen.strCaption);
            seen.nWidth = pDialog->width();
            seen.strMessage = MessageOf(pDialog);
            seen.bSuppressOffered = SuppressBoxOf(pDialog) != nullptr;
            seen.bAppBlocked = QApplication::activeModalWidget() != nullptr;
            const QList<CLumoView*> views = theViewManager.m_apViews;
            for (CLumoView* pView : views)
                seen.bPageTakesInput = seen.bPageTakesInput || !pView->Browser()->isEnabled();
            seen.bPageTakesInput = !seen.bPageTakesInput;
            m_seen.append(seen);
            m_answer(pDialog, int(m_seen.size()) - 1);
            return;
        }
    }

    QTimer m_timer;
    QList<QPointer<CPageDialog>> m_answered;
};
}  // namespace

class TstPageDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/a.html"), Page("Page A"));
        m_server.Add(QStringLiteral("/b.html"), Page("Page B"));
        m_server.Add(QStringLiteral("/printing.html"),
                     Page("0", "<script>setInterval(function () { document.title = String(Number(document.title) + 1); print(); }, 100);</script>"));
        m_server.Add(QStringLiteral("/loop.html"),
                     Page("Loop", "<script>onload = function() { for (;;) alert('trapped'); };</script>"));
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup()
    {
        // Whatever a failed test left open goes, or closing the windows would wait on it.
        StuckDialogs leftOpen(0);
        for (CPageDialog* pDialog : ShownDialogs())
            pDialog->reject();
        m_fixture.CloseAll();
        QTRY_VERIFY(ShownDialogs().isEmpty());
        QTRY_VERIFY(ShownPrintDialogs().isEmpty());
    }

    // The engine runs none of its own work while a page's dialog waits (the dialog's loop
    // runs inside the engine's call), so other pages pause; the program itself, its
    // windows, menus and commands, does not.
    void alertIsOursAndBlocksOnlyItsWindow()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        DialogUser user;
        CLumoView* pOther = nullptr;
        QStringList tabsMeanwhile;
        user.m_answer = [&](CPageDialog* pDialog, int) {
            pOther = m_fixture.Open(m_server.Url(QStringLiteral("/b.html")), false);
            tabsMeanwhile = E2eLumoFixture::TabTexts();
            Press(pDialog, "PageOk");
        };
        Start(pView, QStringLiteral("alert('<b>hello</b> from the page'); document.title = 'after';"));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("after"), 15000);
        QCOMPARE(user.m_seen.size(), 1);
        const DialogUser::Seen seen = user.m_seen.first();
        const QString strOrigin = QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
        QCOMPARE(seen.strCaption, QStringLiteral("来自 %1 的网页消息").arg(strOrigin));
        // Wide enough for the caption beside a title bar's icon and buttons.
        QVERIFY2(seen.nWidth >= seen.nCaptionAdvance + 100, qPrintable(QStringLiteral("%1 < %2 + 100").arg(seen.nWidth).arg(seen.nCaptionAdvance)));
        // The page's text as it is, never read as markup.
        QCOMPARE(seen.strMessage, QStringLiteral("<b>hello</b> from the page"));
        QVERIFY(!seen.bSuppressOffered);
        QVERIFY(!seen.bAppBlocked);
        QVERIFY(!seen.bPageTakesInput);
        // A window opened meanwhile, by the program's own road, and loads once it may.
        QVERIFY(pOther);
        QCOMPARE(tabsMeanwhile, (QStringList{m_server.Url(QStringLiteral("/a.html")), m_server.Url(QStringLiteral("/b.html"))}));
        QTRY_COMPARE_WITH_TIMEOUT(pOther->Browser()->title(), QStringLiteral("Page B"), 15000);
        QVERIFY(pOther->Browser()->isEnabled());
        QTRY_VERIFY(pView->Browser()->isEnabled());
        QVERIFY(ShownDialogs().isEmpty());
    }

    void answersReachThePage_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("typed");  // null: leave the field as it is
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("confirm, OK") << QStringLiteral("confirm('sure?')") << QString() << QByteArray("PageOk")
                                     << QStringLiteral("true");
        QTest::newRow("confirm, cancel") << QStringLiteral("confirm('sure?')") << QString() << QByteArray("PageCancel")
                                         << QStringLiteral("false");
        QTest::newRow("confirm, closed") << QStringLiteral("confirm('sure?')") << QString() << QByteArray()
                                         << QStringLiteral("false");
        QTest::newRow("prompt, typed") << QStringLiteral("prompt('name?', 'x')") << QStringLiteral("张三")
                                       << QByteArray("PageOk") << QStringLiteral("张三");
        QTest::newRow("prompt, default kept") << QStringLiteral("prompt('name?', 'the default')") << QString()
                                              << QByteArray("PageOk") << QStringLiteral("the default");
        QTest::newRow("prompt, cancel") << QStringLiteral("prompt('name?', 'x')") << QStringLiteral("typed")
                                        << QByteArray("PageCancel") << QStringLiteral("null");
    }
    void answersReachThePage()
    {
        QFETCH(QString, script);
        QFETCH(QString, typed);
        QFETCH(QByteArray, button);
        QFETCH(QString, title);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        DialogUser user;
        user.m_answer = [&](CPageDialog* pDialog, int) {
            if (!typed.isNull())
                pDialog->findChild<QLineEdit*>(QStringLiteral("PageAnswer"))->setText(typed);
            if (button.isEmpty())
                pDialog->close();
            else
                Press(pDialog, button.constData());
        };
        Start(pView, QStringLiteral("document.title = String(%1);").arg(script));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), title, 15000);
        QCOMPARE(user.m_seen.size(), 1);
    }

    void secondDialogOffersToStopThem()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        DialogUser user;
        user.m_answer = [](CPageDialog* pDialog, int) {
            if (QCheckBox* pBox = SuppressBoxOf(pDialog))
                pBox->setChecked(true);
            Press(pDialog, "PageOk");
        };
        Start(pView, QStringLiteral("for (var i = 1; i <= 500; ++i) alert('number ' + i);"
                                    "document.title = String(confirm('c')) + ' ' + String(prompt('p', 'd'));"));
        // The rest return at once: confirm and prompt as cancelled.
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("false null"), 15000);
        QCOMPARE(user.m_seen.size(), 2);
        QCOMPARE(user.m_seen.at(0).strMessage, QStringLiteral("number 1"));
        QVERIFY(!user.m_seen.at(0).bSuppressOffered);
        QCOMPARE(user.m_seen.at(1).strMessage, QStringLiteral("number 2"));
        QVERIFY(user.m_seen.at(1).bSuppressOffered);
        // Still stopped on the next script of the page.
        Start(pView, QStringLiteral("alert('again'); document.title = 'quiet';"));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("quiet"), 15000);
        QCOMPARE(user.m_seen.size(), 2);
        // Another origin in another window still shows its dialogs.
        CLumoView* pOther = m_fixture.Open(m_server.Url(QStringLiteral("/a.html"), QStringLiteral("localhost")));
        QVERIFY(pOther);
        Start(pOther, QStringLiteral("alert('elsewhere'); document.title = 'shown';"));
        QTRY_COMPARE_WITH_TIMEOUT(pOther->Browser()->title(), QStringLiteral("shown"), 15000);
        QCOMPARE(user.m_seen.size(), 3);
        QCOMPARE(user.m_seen.at(2).strMessage, QStringLiteral("elsewhere"));
        QVERIFY(!user.m_seen.at(2).bSuppressOffered);
    }

    void checkBoxLeftAloneStopsNothing()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        DialogUser user;
        Start(pView, QStringLiteral("for (var i = 1; i <= 4; ++i) alert('number ' + i); document.title = 'done';"));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("done"), 15000);
        QCOMPARE(user.m_seen.size(), 4);
        QVERIFY(user.m_seen.at(3).bSuppressOffered);
    }

    // A page that prints from a timer, again and again: one print dialog at a time, none
    // while another shows, none piled up behind it, and from the second on the page's
    // question comes first, with the way out.
    // The dialogs wait in loops of their own, so the user is a timer.
    void printFromATimerIsOneDialogAtATime()
    {
        StuckDialogs stuck(45000);
        QVERIFY(E2eLumoFixture::Activate(m_fixture.pFrame));
        QPointer<CLumoView> pView;
        QList<QPointer<QDialog>> printDialogs;
        QList<DialogUser::Seen> asks;
        QList<QPointer<CPageDialog>> asked;
        int nMostAtOnce = 0;
        int nTitleAtShow = -1;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            const QList<QDialog*> shown = ShownPrintDialogs();
            nMostAtOnce = qMax(nMostAtOnce, int(shown.size() + ShownDialogs().size()));
            const int nTitle = pView ? pView->Browser()->title().toInt() : 0;
            for (QDialog* pDialog : shown) {
                if (!printDialogs.contains(pDialog)) {
                    printDialogs << pDialog;
                    nTitleAtShow = nTitle;
                }
                // The page has asked to print ten more times meanwhile.
                if (nTitle >= nTitleAtShow + 10) {
                    pDialog->reject();
                    // What a window manager does when a dialog closes.
                    m_fixture.pFrame->activateWindow();
                }
            }
            for (CPageDialog* pDialog : ShownDialogs()) {
                if (asked.contains(pDialog))
                    continue;
                asked << pDialog;
                DialogUser::Seen seen;
                seen.strMessage = MessageOf(pDialog);
                seen.bSuppressOffered = SuppressBoxOf(pDialog) != nullptr;
                asks << seen;
                // The first question is answered yes; the second stops the page's dialogs.
                if (asks.size() != 2) {
                    Press(pDialog, "PageOk");
                } else {
                    if (QCheckBox* pSuppress = SuppressBoxOf(pDialog))
                        pSuppress->setChecked(true);
                    Press(pDialog, "PageCancel");
                }
                m_fixture.pFrame->activateWindow();
            }
        });
        user.start(20);
        pView = m_fixture.Open(m_server.Url(QStringLiteral("/printing.html")));
        QVERIFY(pView);
        // Bounded as it stands (a failing QTRY waits three times its bound), with what went wrong.
        const bool bAsked = QTest::qWaitFor([&] { return asks.size() == 2 && ShownDialogs().isEmpty(); }, 60000);
        QVERIFY2(bAsked, qPrintable(QStringLiteral("%1 print dialogs, %2 questions; %3").arg(printDialogs.size()).arg(asks.size()).arg(QString::fromUtf8(stuck.Report()))));
        const int nAfter = pView->Browser()->title().toInt();
        QTRY_VERIFY_WITH_TIMEOUT(pView->Browser()->title().toInt() >= nAfter + 10, 15000);
        QVERIFY2(stuck.Closed().isEmpty(), stuck.Report().constData());
        // The first print, then the question, yes, the second print; the question again,
        // the way out taken, and no more.
        QCOMPARE(printDialogs.size(), 2);
        QCOMPARE(asks.size(), 2);
        for (const DialogUser::Seen& seen : asks) {
            QCOMPARE(seen.strMessage, QStringLiteral("此网页要求打印。要打开打印对话框吗？"));
            QVERIFY(seen.bSuppressOffered);
        }
        QCOMPARE(nMostAtOnce, 1);
        QVERIFY(ShownPrintDialogs().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
        // The page's dialogs are stopped too.
        QCOMPARE(E2eLumoFixture::Js(pView, QStringLiteral("alert('after'); 'quiet'")).toString(), QStringLiteral("quiet"));
        QCOMPARE(asks.size(), 2);
    }

    // A print that the page asks for while its window is in the background waits until
    // the user comes to that window; one asked for while the program's window is not the
    // active one waits until it is.
    void printWaitsForItsWindow()
    {
        StuckDialogs stuck(30000);
        QVERIFY(E2eLumoFixture::Activate(m_fixture.pFrame));
        int nPrintDialogs = 0;
        QTimer user;
        connect(&user, &QTimer::timeout, this, [&] {
            for (QDialog* pDialog : ShownPrintDialogs()) {
                ++nPrintDialogs;
                pDialog->reject();
            }
        });
        user.start(20);
        CLumoView* pBack = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pBack);
        CLumoView* pFront = m_fixture.Open(m_server.Url(QStringLiteral("/b.html")));
        QVERIFY(pFront);
        QSignalSpy asked(pBack->Browser()->page(), &QWebEnginePage::printRequested);
        E2eLumoFixture::Js(pBack, QStringLiteral("print(); 1"));
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 15000);
        E2eLumoFixture::Js(pFront, QStringLiteral("1"));
        QCOMPARE(nPrintDialogs, 0);
        m_fixture.pFrame->MDIActivate(pBack->GetParentFrame());
        QTRY_VERIFY2_WITH_TIMEOUT(nPrintDialogs == 1, stuck.Report().constData(), 15000);

        // Another top-level window has the focus: the front window's print waits for the
        // program's window to come back.
        QWidget other;
        other.resize(200, 100);
        other.show();
        QVERIFY(E2eLumoFixture::Activate(&other));
        QSignalSpy frontAsked(pFront->Browser()->page(), &QWebEnginePage::printRequested);
        m_fixture.pFrame->MDIActivate(pFront->GetParentFrame());
        E2eLumoFixture::Js(pFront, QStringLiteral("print(); 1"));
        QTRY_COMPARE_WITH_TIMEOUT(frontAsked.size(), 1, 15000);
        E2eLumoFixture::Js(pFront, QStringLiteral("1"));
        QCOMPARE(nPrintDialogs, 1);
        other.hide();
        m_fixture.pFrame->activateWindow();
        QTRY_VERIFY2_WITH_TIMEOUT(nPrintDialogs == 2, stuck.Report().constData(), 15000);
        QVERIFY2(stuck.Closed().isEmpty(), stuck.Report().constData());
    }

    // As an attacker: a page that loops on alert() from its load on. Two dismissals and
    // the check box get out, and the program is as usable as before.
    void alertLoopIsEscaped()
    {
        DialogUser user;
        user.m_answer = [](CPageDialog* pDialog, int) {
            if (QCheckBox* pBox = SuppressBoxOf(pDialog))
                pBox->setChecked(true);
            Press(pDialog, "PageOk");
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/loop.html")), false);
        QVERIFY(pView);
        QTRY_COMPARE_WITH_TIMEOUT(user.m_seen.size(), 2, 15000);
        QCOMPARE(user.m_seen.at(0).strMessage, QStringLiteral("trapped"));
        QVERIFY(user.m_seen.at(1).bSuppressOffered);
        QTRY_VERIFY(pView->Browser()->isEnabled());
        // The page goes on looping in its own renderer; the program's windows work.
        CLumoView* pOther = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pOther);
        QCOMPARE(E2eLumoFixture::Js(pOther, QStringLiteral("document.title")).toString(), QStringLiteral("Page A"));
        QCOMPARE(user.m_seen.size(), 2);
        QVERIFY(ShownDialogs().isEmpty());
        QVERIFY(pView->GetParentFrame()->close());
        QTRY_COMPARE(theViewManager.GetCount(), 1);
    }

    void closingTheWindowWhileADialogShows()
    {
        CLumoView* pOther = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pOther);
        QPointer<QWebEngineView> pBrowser;
        DialogUser user;
        user.m_answer = [&](CPageDialog*, int) {
            CLumoView* pView = m_fixture.Views().last();
            pBrowser = pView->Browser();
            pView->GetParentFrame()->close();
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/loop.html")), false);
        QVERIFY(pView);
        QTRY_COMPARE_WITH_TIMEOUT(user.m_seen.size(), 1, 15000);
        QTRY_COMPARE(theViewManager.GetCount(), 1);
        // The dialog went with the window, and the page after it, with no more dialogs.
        QTRY_VERIFY(ShownDialogs().isEmpty());
        QTRY_VERIFY(!pBrowser);
        QCOMPARE(E2eLumoFixture::Js(pOther, QStringLiteral("document.title")).toString(), QStringLiteral("Page A"));
        QCOMPARE(user.m_seen.size(), 1);
        QVERIFY(ShownDialogs().isEmpty());
    }

    // Last: the program ends.
    void exitingWhileADialogShows()
    {
        m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QPointer<QWebEngineView> pBrowser;
        DialogUser user;
        user.m_answer = [&](CPageDialog*, int) {
            pBrowser = m_fixture.Views().last()->Browser();
            m_fixture.pFrame->SendCommand(ID_APP_EXIT);
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/loop.html")), false);
        QVERIFY(pView);
        QTRY_COMPARE_WITH_TIMEOUT(user.m_seen.size(), 1, 15000);
        QTRY_VERIFY(!m_fixture.pFrame->isVisible());
        QCOMPARE(theViewManager.GetCount(), 0);
        QTRY_VERIFY(ShownDialogs().isEmpty());
        QTRY_VERIFY(!pBrowser);
        QCOMPARE(user.m_seen.size(), 1);
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstPageDialogs)
#include "tst_pagedialogs.moc"
