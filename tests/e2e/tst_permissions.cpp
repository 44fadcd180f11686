// What pages ask for, answered in the window's answer bar on the real engine: yes, no,
// remembered and taken back; questions in turn, or together where the engine gives them
// one answer; a question void once its page goes elsewhere; a covered window's question
// waiting there; no dialog at any time. Granted notifications reach a notification server
// on a private session bus, and a click on one brings its window to the front. A page's
// copy button works from a click.
#include <QCheckBox>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "browser/PermissionStore.h"
#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"
#include "support/PrivateBus.h"
#include "view/PermissionBar.h"

namespace {
// Each function pushes its outcome to the global results as "kind:outcome", which Results() reads
// back. For location the outcome is the error code, where 1 means permission denied. A load starts
// results empty again, so a reloaded page holds new answers only.
const QByteArray kAskPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ask</title><script>"
    "var results = [];"
    "function askGeolocation() { navigator.geolocation.getCurrentPosition("
    "  function () { results.push('geolocation:ok'); }, function (e) { results.push('geolocation:' + e.code); }); }"
    "function askNotifications() { Notification.requestPermission().then("
    "  function (p) { results.push('notifications:' + p); }); }"
    "function notify() { var n = new Notification('标题', {body: '正文'});"
    "  n.onshow = function () { results.push('shown'); };"
    "  n.onclick = function () { results.push('clicked'); }; }"
    "function readClipboard() { navigator.clipboard.readText().then("
    "  function (t) { results.push('read:' + t); }, function (e) { results.push('read:' + e.name); }); }"
    "</script></head><body>"
    "<button id=\"write\" onclick=\"navigator.clipboard.writeText('写入的文字')"
    ".then(function () { results.push('written'); }, function (e) { results.push('write:' + e.name); })\">写入</button>"
    "<button id=\"copy\" onclick=\"var f = document.getElementById('field'); f.select();"
    " results.push('copy:' + document.execCommand('copy'))\">复制</button>"
    "<input id=\"field\" value=\"复制的文字\">"
    "</body></html>";

CPermissionBar* BarOf(CLumoView* pView)
{
    return pView->PermissionBar();
}

// A bar without the label and a label without text both give an empty string.
QString MoreOf(CLumoView* pView)
{
    auto* pLabel = BarOf(pView)->findChild<QLabel*>(QStringLiteral("PermissionMore"));
    return pLabel ? pLabel->text() : QString();
}

// Clicks the button by its object name, through a real mouse event. By default a failing QVERIFY
// in here returns from this helper only: the case goes on, already marked as failed.
void Press(CLumoView* pView, const char* pszButton)
{
    auto* pButton = BarOf(pView)->findChild<QPushButton*>(QString::fromLatin1(pszButton));
    QVERIFY(pButton);
    QTest::mouseClick(pButton, Qt::LeftButton);
}

void TickRemember(CLumoView* pView)
{
    auto* pBox = BarOf(pView)->findChild<QCheckBox*>(QStringLiteral("PermissionRemember"));
    // setChecked works on a disabled box too, so without this check the case could tick a box that
    // the user can't.
    QVERIFY(pBox && pBox->isEnabled());
    pBox->setChecked(true);
}

QStringList Results(CLumoView* pView)
{
    // The entries come in the order in which the answers reached the page, which need not be the
    // order of the questions. Cases with two answers therefore check the size and then look for
    // each entry.
    return E2eLumoFixture::Js(pView, QStringLiteral("results")).toStringList();
}

// A notification server of the desktop, as far as Lumo uses one.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // What one Notify call carried, as far as the cases look at it.
    struct Shown {
        QString strApp, strSummary, strBody;
        QStringList actions;
    };
    // Grows over the whole run and is never cleared, so a case compares with the size it had
    // before. An entry's place plus one is its notification id.
    QList<Shown> m_shown;

    // Uses a connection of its own named "server", apart from the program's session bus
    // connection, so the calls really travel over the bus. Each step runs only if the one before
    // it succeeded.
    bool Start(const QString& strAddress)
    {
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(strAddress, QStringLiteral("server")));
        return m_bus->isConnected() && m_bus->registerService(QStringLiteral("org.freedesktop.Notifications"))
            && m_bus->registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                     QDBusConnection::ExportAllSlots);
    }
    // Tells the bus that the user chose the notification's "default" action, which by the
    // desktop's convention is a click on the notification itself. nId must be one that Notify
    // returned, or the program can't match it to a notification.
    void Click(uint nId)
    {
        // Path, interface and name have to be exactly those of the notification standard, as a
        // listener on the bus matches by them.
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << nId << QStringLiteral("default");
        m_bus->send(signal);
    }

public slots:
    // Qt derives the D-Bus signature from these parameter types, so their order and types must
    // stay even where a parameter has no name. The second one, the id of a notification to
    // replace, is ignored: a replacement is listed as a new entry.
    uint Notify(const QString& strApp, uint, const QString&, const QString& strSummary, const QString& strBody,
                const QStringList& actions, const QVariantMap&, int)
    {
        m_shown.append({strApp, strSummary, strBody, actions});
        // Ids count from 1: the first notification gets 1, the second 2. Zero is never returned,
        // as the standard does not allow it for a notification.
        return uint(m_shown.size());
    }
    // Takes the call so that the caller gets a reply; the entry stays in m_shown, which keeps the
    // ids in step with the list.
    void CloseNotification(uint) {}
    // A program may ask for these before it sends. One that misses "actions" could leave out the
    // default action, and then there would be nothing to click.
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

private:
    // Held by pointer because QDBusConnection has no default constructor and the address is known
    // only in Start.
    std::unique_ptr<QDBusConnection> m_bus;
};
// The desktop's session bus is there before the program, as on a desktop.
QTemporaryDir* s_pBusFolder = nullptr;
// Plain pointers, made in StartDesktopBus and deleted in cleanupTestCase, the bus before the
// folder it was given.
PrivateBus* s_pBus = nullptr;

bool StartDesktopBus()
{
    s_pBusFolder = new QTemporaryDir;
    s_pBus = new PrivateBus(s_pBusFolder->path());
    // The folder is checked first, so no daemon is started without a place for its files.
    if (!s_pBusFolder->isValid() || !s_pBus->Start()) {
        qCritical("tst_permissions: the private session bus did not start");
        // A daemon left running would hold the test's output open after the test ends.
        delete std::exchange(s_pBus, nullptr);
        return false;
    }
    // The session bus connection is made once per process, on first use, from this variable. It
    // therefore has to be set before anything in the program touches the session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", s_pBus->Address().toUtf8());
    return true;
}
}  // namespace

class TstPermissions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Uses s_pBus unchecked, so StartDesktopBus must have succeeded by now. The notification
        // service takes its name before the fixture starts, so the program finds it there from the
        // beginning.
        QVERIFY(m_notifications.Start(s_pBus->Address()));
        QVERIFY(m_fixture.Start());
    }

    void cleanup()
    {
        // The windows go first, so that no open page is still loading from a server that is being
        // destroyed.
        m_fixture.CloseAll();
        m_servers.clear();
    }

    void cleanupTestCase()
    {
        // The program's side stops while the bus still runs. Then the bus is deleted, and last the
        // folder it was given.
        m_fixture.Stop();
        delete std::exchange(s_pBus, nullptr);
        delete std::exchange(s_pBusFolder, nullptr);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("strAsk");
        QTest::addColumn<QString>("strQuestion");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("strResult");
        // The result 1 is the geolocation error code for permission denied.
        QTest::newRow("location refused") << "askGeolocation()" << "127.0.0.1 想要获取您的位置信息"
                                          << QByteArray("PermissionDeny") << "geolocation:1";
        QTest::newRow("notifications allowed") << "askNotifications()" << "127.0.0.1 想要向您发送通知"
                                               << QByteArray("PermissionAllow") << "notifications:granted";
        QTest::newRow("notifications refused") << "askNotifications()" << "127.0.0.1 想要向您发送通知"
                                               << QByteArray("PermissionDeny") << "notifications:denied";
    }

    // Nothing modal at any time: the bar asks, the page waits for the click.
    void answers()
    {
        QFETCH(QString, strAsk);
        QFETCH(QString, strQuestion);
        QFETCH(QByteArray, button);
        QFETCH(QString, strResult);
        CLumoView* pView = OpenAskPage();
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, strAsk);
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pView)->Text(), strQuestion, 15000);
        QVERIFY(!QApplication::activeModalWidget());
        // The bar already shows the question here, so an empty list proves that the page got no
        // answer before the click.
        QVERIFY(Results(pView).isEmpty());
        Press(pView, button.constData());
        // The whole list is compared, so a second entry would not pass as a match.
        QTRY_COMPARE_WITH_TIMEOUT(Results(pView), QStringList{strResult}, 15000);
        QVERIFY(BarOf(pView)->Text().isEmpty());
        // The remember box was not ticked, so the answer must not reach the store.
        QVERIFY(CPermissionStore::List().isEmpty());
    }

    void rememberedAnswersAreGivenAtOnce_data()
    {
        QTest::addColumn<bool>("bAllow");
        QTest::addColumn<QString>("strResult");
        QTest::newRow("allowed") << true << "notifications:granted";
        QTest::newRow("refused") << false << "notifications:denied";
    }

    // Ticked, the answer is kept for the origin and read back exactly; the next question
    // of that origin, in any window, gets it without a bar; taken back, it is asked again.
    void rememberedAnswersAreGivenAtOnce()
    {
        QFETCH(bool, bAllow);
        QFETCH(QString, strResult);
        CLumoView* pView = OpenAskPage();
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, QStringLiteral("askNotifications()"));
        QTRY_VERIFY_WITH_TIMEOUT(!BarOf(pView)->Text().isEmpty(), 15000);
        // The box is ticked before the button is pressed, because the press ends the question and
        // takes the box's state with it.
        TickRemember(pView);
        Press(pView, bAllow ? "PermissionAllow" : "PermissionDeny");
        QTRY_COMPARE_WITH_TIMEOUT(Results(pView), QStringList{strResult}, 15000);
        // The store is expected to give the origin back in exactly this form, with scheme, host
        // and port and no slash at the end.
        const QString strOrigin = OriginOf(pView);
        const QList<SRememberedPermission> remembered = CPermissionStore::List();
        QCOMPARE(remembered.size(), 1);
        QCOMPARE(remembered.first().strOrigin, strOrigin);
        QCOMPARE(remembered.first().kind, EPermission::Notifications);
        QCOMPARE(remembered.first().bAllowed, bAllow);

        // A later run: a new window of the origin asks again and is answered from the store.
        CLumoView* pSecond = m_fixture.Open(m_servers.back()->Url(QStringLiteral("/ask.html")));
        QVERIFY(pSecond);
        // This window was opened on the same server, so on the same port: that makes it the same
        // origin. A new server would have made the stored answer not apply.
        E2eLumoFixture::Js(pSecond, QStringLiteral("askNotifications()"));
        QTRY_COMPARE_WITH_TIMEOUT(Results(pSecond), QStringList{strResult}, 15000);
        QVERIFY(BarOf(pSecond)->Text().isEmpty());

        QVERIFY(CPermissionStore::Revoke(strOrigin, EPermission::Notifications));
        QVERIFY(CPermissionStore::List().isEmpty());
        // With nothing left to take back the call reports false, which shows that the first one
        // really removed the entry.
        QVERIFY(!CPermissionStore::Revoke(strOrigin, EPermission::Notifications));
        // Reloading empties the page's results; otherwise the answer from the store would still be
        // in the list and the last compare could not match.
        QVERIFY(m_fixture.WaitForLoad(pSecond, [pSecond] { pSecond->Refresh(); }));
        E2eLumoFixture::Js(pSecond, QStringLiteral("askNotifications()"));
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pSecond)->Text(), QStringLiteral("127.0.0.1 想要向您发送通知"), 15000);
        // Answered without the box ticked, so this case leaves nothing in the store for the next
        // one.
        Press(pSecond, "PermissionDeny");
        QTRY_COMPARE_WITH_TIMEOUT(Results(pSecond), QStringList{QStringLiteral("notifications:denied")}, 15000);
    }

    // An answer the store holds from an earlier run is given without asking.
    void answersFromAnEarlierRun()
    {
        // The server has to run first, because the origin includes its port.
        E2eHttpServer* pServer = NewServer();
        QVERIFY(pServer);
        const QUrl origin(pServer->Url(QString()));
        // Stored before any page is open, so the page's first question already finds its answer.
        QVERIFY(CPermissionStore::Remember(origin, EPermission::Geolocation, false));
        CLumoView* pView = m_fixture.Open(pServer->Url(QStringLiteral("/ask.html")));
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, QStringLiteral("askGeolocation()"));
        QTRY_COMPARE_WITH_TIMEOUT(Results(pView), QStringList{QStringLiteral("geolocation:1")}, 15000);
        QVERIFY(BarOf(pView)->Text().isEmpty());
        // The store outlives the case, and other cases require it to be empty. Remember takes a
        // URL and this takes the origin as text, so OriginOf has to write it the way the store
        // does.
        QVERIFY(CPermissionStore::RevokeOrigin(OriginOf(pView)));
        QVERIFY(CPermissionStore::List().isEmpty());
    }

    // An answer from an earlier run reaches its own question only: where the engine would
    // give it to the origin's other open question too, it waits there with it for the user.
    void rememberedAnswerReachesOnlyItsQuestion()
    {
        E2eHttpServer* pServer = NewServer();
        QVERIFY(pServer);
        // The store holds a yes for notifications only; location has no stored answer and has to
        // be asked.
        QVERIFY(CPermissionStore::Remember(QUrl(pServer->Url(QString())), EPermission::Notifications, true));
        CLumoView* pView = m_fixture.Open(pServer->Url(QStringLiteral("/ask.html")));
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, QStringLiteral("askGeolocation()"));
        const QString strGeolocation = QStringLiteral("127.0.0.1 想要获取您的位置信息");
        // The location question is up before notifications are asked, so the stored answer arrives
        // while another question of the origin is open.
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pView)->Text(), strGeolocation, 15000);
        E2eLumoFixture::Js(pView, QStringLiteral("askNotifications()"));
        // Either sign ends the wait. A result means that the stored answer was given alone; a
        // queue of two means that it was held back because the engine would have given it to both
        // questions.
        QTRY_VERIFY_WITH_TIMEOUT(!Results(pView).isEmpty() || BarOf(pView)->Queue().Count() == 2, 15000);
        if (BarOf(pView)->Queue().Count() == 2) {
            // The front question lists both as answered by one click, itself included, so the bar
            // must name both.
            QCOMPARE(BarOf(pView)->Queue().Front().AnsweredWith().size(), 2);
            QCOMPARE(BarOf(pView)->Text(), QStringLiteral("127.0.0.1 想要获得以下权限：位置信息、通知"));
            QVERIFY(Results(pView).isEmpty());
            // The user's no goes to both questions, also to the one with a stored yes: the page
            // must see what the bar said.
            Press(pView, "PermissionDeny");
            QTRY_COMPARE_WITH_TIMEOUT(Results(pView).size(), 2, 15000);
            QVERIFY(Results(pView).contains(QStringLiteral("notifications:denied")));
        } else {
            // The stored yes reached notifications alone, and the bar still asks for the location,
            // untouched by it.
            QCOMPARE(Results(pView), QStringList{QStringLiteral("notifications:granted")});
            QCOMPARE(BarOf(pView)->Text(), strGeolocation);
            Press(pView, "PermissionDeny");
            QTRY_COMPARE_WITH_TIMEOUT(Results(pView).size(), 2, 15000);
        }
        // Both ways end with the location refused by the user, never allowed by the answer stored
        // for notifications.
        QVERIFY(Results(pView).contains(QStringLiteral("geolocation:1")));
        QVERIFY(BarOf(pView)->Text().isEmpty());
        QVERIFY(CPermissionStore::RevokeOrigin(OriginOf(pView)));
        QVERIFY(CPermissionStore::List().isEmpty());
    }

    // Where the engine answers each question alone, a page's questions wait in turn, and
    // the bar says how many more there are.
    void questionsWaitInTurn()
    {
        CLumoView* pView = OpenAskPage();
        QVERIFY(pView);
        // Both are asked in one script, so both questions are open before either can be answered.
        E2eLumoFixture::Js(pView, QStringLiteral("askGeolocation(); askNotifications();"));
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pView)->Queue().Count(), 2, 15000);
        // More than one question under one answer means that the other kind of engine is running.
        // The two cases test opposite conditions, so on a given engine one of them skips and the
        // other goes on.
        if (BarOf(pView)->Queue().Front().AnsweredWith().size() > 1)
            QSKIP("this engine gives one answer to all of an origin's questions (questionsOfAnOriginTakeOneAnswer)");
        QCOMPARE(BarOf(pView)->Text(), QStringLiteral("127.0.0.1 想要获取您的位置信息"));
        // Two questions are queued and the first is on show, which leaves one to be counted.
        QCOMPARE(MoreOf(pView), QStringLiteral("（还有 1 个请求）"));
        Press(pView, "PermissionDeny");
        // Compared without waiting: the next question must be in the bar by the time the click
        // returns.
        QCOMPARE(BarOf(pView)->Text(), QStringLiteral("127.0.0.1 想要向您发送通知"));
        QVERIFY(MoreOf(pView).isEmpty());
        Press(pView, "PermissionAllow");
        QTRY_COMPARE_WITH_TIMEOUT(Results(pView).size(), 2, 15000);
        QVERIFY(Results(pView).contains(QStringLiteral("geolocation:1")));
        QVERIFY(Results(pView).contains(QStringLiteral("notifications:granted")));
        QVERIFY(BarOf(pView)->Text().isEmpty());
    }

    // Where the engine gives one answer to every open question of an origin, the bar asks
    // them together, in every window of the origin, and the page gets for each what the
    // bar said; no window goes on asking what is answered.
    void questionsOfAnOriginTakeOneAnswer()
    {
        CLumoView* pView = OpenAskPage();
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, QStringLiteral("askGeolocation(); askNotifications();"));
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pView)->Queue().Count(), 2, 15000);
        if (BarOf(pView)->Queue().Front().AnsweredWith().size() == 1)
            QSKIP("this engine answers each question alone (questionsWaitInTurn)");
        const QString strBoth = QStringLiteral("127.0.0.1 想要获得以下权限：位置信息、通知");
        QCOMPARE(BarOf(pView)->Text(), strBoth);
        // The queue holds two, but the text names them both, so there is nothing further to
        // announce.
        QVERIFY(MoreOf(pView).isEmpty());
        // One click has to produce two results, one for each question.
        Press(pView, "PermissionDeny");
        QTRY_COMPARE_WITH_TIMEOUT(Results(pView).size(), 2, 15000);
        QVERIFY(Results(pView).contains(QStringLiteral("geolocation:1")));
        QVERIFY(Results(pView).contains(QStringLiteral("notifications:denied")));
        QVERIFY(BarOf(pView)->Text().isEmpty());
        QCOMPARE(BarOf(pView)->Queue().Count(), 0);

        // Two windows of one origin: each names both questions, one answer ends both.
        CLumoView* pFirst = OpenAskPage();
        // OpenAskPage starts a new server, so these windows belong to a new origin and the
        // refusals given above don't count for it.
        QVERIFY(pFirst);
        // Opened on the latest server, the one of pFirst, so both windows share one origin.
        CLumoView* pSecond = m_fixture.Open(m_servers.back()->Url(QStringLiteral("/ask.html")));
        QVERIFY(pSecond);
        E2eLumoFixture::Js(pFirst, QStringLiteral("askGeolocation()"));
        // The first window's question is up before the second window asks, which fixes the order
        // for the texts below.
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pFirst)->Text(), QStringLiteral("127.0.0.1 想要获取您的位置信息"), 15000);
        E2eLumoFixture::Js(pSecond, QStringLiteral("askNotifications()"));
        // Each names its own question first.
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pSecond)->Text(), QStringLiteral("127.0.0.1 想要获得以下权限：通知、位置信息"), 15000);
        // The first bar has to change after it is already showing, to take in the question that
        // the other window added.
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pFirst)->Text(), strBoth, 15000);
        Press(pSecond, "PermissionDeny");
        QTRY_COMPARE_WITH_TIMEOUT(Results(pSecond), QStringList{QStringLiteral("notifications:denied")}, 15000);
        // Nobody clicked in the first window; its location question is refused by the answer given
        // in the second.
        QTRY_COMPARE_WITH_TIMEOUT(Results(pFirst), QStringList{QStringLiteral("geolocation:1")}, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(BarOf(pFirst)->Text().isEmpty(), 15000);
        QCOMPARE(BarOf(pFirst)->Queue().Count(), 0);
        QVERIFY(BarOf(pSecond)->Text().isEmpty());
    }

    // A move inside the page keeps the question; going to another page makes it void.
    void questionStaysPendingUntilThePageGoes()
    {
        CLumoView* pView = OpenAskPage();
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, QStringLiteral("askGeolocation()"));
        QTRY_VERIFY_WITH_TIMEOUT(!BarOf(pView)->Text().isEmpty(), 15000);
        E2eLumoFixture::Js(pView, QStringLiteral("location.hash = 'part'"));
        // The address is awaited first, so the bar is looked at after the move inside the page and
        // not before it.
        QTRY_VERIFY(pView->Browser()->url().hasFragment());
        QCOMPARE(BarOf(pView)->Text(), QStringLiteral("127.0.0.1 想要获取您的位置信息"));
        // The other page comes from the same server, so it is the change of page that ends the
        // question and not a change of origin.
        QVERIFY(m_fixture.WaitForLoad(pView, [&] { pView->Navigate2(m_servers.back()->Url(QStringLiteral("/other.html"))); }));
        QVERIFY(BarOf(pView)->Text().isEmpty());
        QCOMPARE(BarOf(pView)->Queue().Count(), 0);
        // A question that became void is not an answer and must leave nothing in the store.
        QVERIFY(CPermissionStore::List().isEmpty());
    }

    // The question of a window behind another waits in that window; the front window
    // keeps the front.
    void coveredWindowsQuestionWaitsThere()
    {
        CLumoView* pBehind = OpenAskPage();
        QVERIFY(pBehind);
        CLumoView* pFront = m_fixture.Open(m_servers.back()->Url(QStringLiteral("/other.html")));
        QVERIFY(pFront);
        // Maximized, the front window covers the whole area, which is what IsCovered is then
        // awaited for.
        m_fixture.pFrame->MDIMaximize(pFront->GetParentFrame());
        QTRY_VERIFY(pBehind->IsCovered());
        E2eLumoFixture::Js(pBehind, QStringLiteral("askNotifications()"));
        QTRY_COMPARE_WITH_TIMEOUT(BarOf(pBehind)->Queue().Count(), 1, 15000);
        QVERIFY(!QApplication::activeModalWidget());
        // The question must not have pulled its own window forward.
        QCOMPARE(m_fixture.pFrame->MDIGetActive(), pFront->GetParentFrame());
        // Both windows are of one origin, yet the question belongs in the bar of the page that
        // asked.
        QVERIFY(BarOf(pFront)->Text().isEmpty());
        m_fixture.pFrame->MDIActivate(pBehind->GetParentFrame());
        QTRY_VERIFY(!pBehind->IsCovered());
        // Once its window is uncovered the question can be read and answered as usual.
        QCOMPARE(BarOf(pBehind)->Text(), QStringLiteral("127.0.0.1 想要向您发送通知"));
        Press(pBehind, "PermissionAllow");
        QTRY_COMPARE_WITH_TIMEOUT(Results(pBehind), QStringList{QStringLiteral("notifications:granted")}, 15000);
    }

    // Shown by the desktop with the origin; its click reaches the page and brings its
    // window to the front.
    void notificationsGoToTheDesktop()
    {
        CLumoView* pView = OpenAskPage();
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, QStringLiteral("askNotifications()"));
        QTRY_VERIFY_WITH_TIMEOUT(!BarOf(pView)->Text().isEmpty(), 15000);
        Press(pView, "PermissionAllow");
        // The permission has to be granted before notify() runs, as a page without it gets no
        // notification shown.
        QTRY_COMPARE_WITH_TIMEOUT(Results(pView).size(), 1, 15000);
        // Entries of earlier cases stay in the list, so only the growth by one is tested.
        const int nBefore = int(m_notifications.m_shown.size());
        E2eLumoFixture::Js(pView, QStringLiteral("notify()"));
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications.m_shown.size(), nBefore + 1, 15000);
        // The reference points into the list, so it is good only until the next Notify appends to
        // it.
        const NotificationServer::Shown& shown = m_notifications.m_shown.last();
        QCOMPARE(shown.strSummary, QStringLiteral("标题"));
        QVERIFY2(shown.strBody.contains(QStringLiteral("正文")), qPrintable(shown.strBody));
        // The page's own body text holds no address, so the origin must have been added by the
        // program for the user to see who is speaking.
        QVERIFY2(shown.strBody.contains(QStringLiteral("127.0.0.1")), qPrintable(shown.strBody));
        // Without this action offered, the Click below would name one the notification never had.
        QVERIFY(shown.actions.contains(QStringLiteral("default")));
        QTRY_VERIFY_WITH_TIMEOUT(Results(pView).contains(QStringLiteral("shown")), 15000);

        // A second window, on an origin of its own, takes the front, so that the click has
        // something to change.
        CLumoView* pOther = m_fixture.Open(NewServer()->Url(QStringLiteral("/other.html")));
        QVERIFY(pOther);
        QCOMPARE(m_fixture.pFrame->MDIGetActive(), pOther->GetParentFrame());
        // The size of the list is the id that Notify returned for the newest entry, here the
        // page's notification.
        m_notifications.Click(uint(m_notifications.m_shown.size()));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.pFrame->MDIGetActive(), pView->GetParentFrame(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(Results(pView).contains(QStringLiteral("clicked")), 15000);
    }

    void clipboardWritesFromAClick_data()
    {
        QTest::addColumn<QString>("strButton");
        QTest::addColumn<QString>("strResult");
        QTest::addColumn<QString>("strText");
        // The page has two ways to copy, and each button copies a different text, so one row can't
        // pass on the other's result.
        QTest::newRow("clipboard API") << "write" << "written" << "写入的文字";
        QTest::newRow("copy command") << "copy" << "copy:true" << "复制的文字";
    }

    void clipboardWritesFromAClick()
    {
        QFETCH(QString, strButton);
        QFETCH(QString, strResult);
        QFETCH(QString, strText);
        // A known text is put there first, so what an earlier row left in the clipboard can't
        // count as success.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        CLumoView* pView = OpenAskPage();
        QVERIFY(pView);
        // Browsers tie clipboard writes to a user gesture, so the button is clicked instead of its
        // script being run through Js.
        QVERIFY(E2eLumoFixture::Click(pView, strButton));
        QTRY_COMPARE_WITH_TIMEOUT(Results(pView), QStringList{strResult}, 15000);
        // The page's success and the system clipboard may not change at the same moment, so each
        // is awaited by itself.
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), strText, 15000);
    }

    // Reading the clipboard is never granted unasked.
    void clipboardReadsAreNotGivenUnasked()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("secret"));
        CLumoView* pView = OpenAskPage();
        QVERIFY(pView);
        E2eLumoFixture::Js(pView, QStringLiteral("readClipboard()"));
        // A refusal, reported by its error name, and a question in the bar both end the wait.
        // Which one comes depends on the engine, and both are right as long as the text was not
        // handed over.
        QTRY_VERIFY_WITH_TIMEOUT(!Results(pView).isEmpty() || !BarOf(pView)->Text().isEmpty(), 15000);
        QVERIFY(!Results(pView).contains(QStringLiteral("read:secret")));
    }

private:
    // Returns a pointer that m_servers goes on owning until cleanup, or null when the server can't
    // start, in which case nothing is added. The newest server is m_servers.back(), which the
    // cases use to open more pages of the same origin.
    E2eHttpServer* NewServer()
    {
        // Each case has an origin of its own: the engine keeps answers for the run.
        auto pServer = std::make_unique<E2eHttpServer>();
        if (!pServer->Start())
            return nullptr;
        pServer->Add(QStringLiteral("/ask.html"), kAskPage);
        pServer->Add(QStringLiteral("/other.html"),
                     "<!DOCTYPE html><html><head><title>Other</title></head><body>other</body></html>");
        m_servers.push_back(std::move(pServer));
        return m_servers.back().get();
    }

    // Every call makes a new origin. A second window of the same origin has to be opened on
    // m_servers.back() instead. Null if the server did not start.
    CLumoView* OpenAskPage()
    {
        E2eHttpServer* pServer = NewServer();
        return pServer ? m_fixture.Open(pServer->Url(QStringLiteral("/ask.html"))) : nullptr;
    }

    static QString OriginOf(CLumoView* pView)
    {
        const QUrl url = pView->Browser()->url();
        return QStringLiteral("http://127.0.0.1:%1").arg(url.port());
    }

    NotificationServer m_notifications;
    E2eLumoFixture m_fixture;
    // Held by pointer, so the addresses that NewServer handed out stay good when the vector grows.
    std::vector<std::unique_ptr<E2eHttpServer>> m_servers;
};

LUMO_TEST_MAIN_PREPARED(TstPermissions, StartDesktopBus)
#include "tst_permissions.moc"
