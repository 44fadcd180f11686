// What a screen reader finds of the real program over the desktop's accessibility bus: a
// private session bus with the desktop's bus launcher and registry, the program started
// on it with a page of the test's own server, and a client that walks the tree the
// program exposes, as a screen reader does.
#include <QtTest>

#include "e2e/e2e_httpserver.h"
#include "support/AtSpiDesktop.h"
#include "support/LumoRun.h"
#include "support/PrivateBus.h"
#include "support/TestHome.h"

namespace {
const QString kFieldName = QStringLiteral("城市");
constexpr int kEditable = 7;

struct Found {
    QString strRole;
    QString strName;
    bool operator==(const Found& other) const { return strRole == other.strRole && strName == other.strName; }
};

QString Describe(const QList<Found>& found)
{
    QStringList lines;
    for (const Found& one : found)
        lines << one.strRole + QStringLiteral(" \"") + one.strName + QLatin1Char('"');
    return lines.join(QLatin1Char('\n'));
}
}  // namespace

class TstPageAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageContentReachesTheScreenReader();
    void everyWindowHasANameAndARole();

private:
    AtSpiObject Program();
    QList<Found> Walk(const AtSpiObject& root, int nMax, AtSpiObject* pField);

    std::unique_ptr<TestHome> m_pHome;
    std::unique_ptr<PrivateBus> m_pBus;
    std::unique_ptr<AtSpiDesktop> m_pDesktop;
    std::unique_ptr<LumoRun> m_pLumo;
    E2eHttpServer m_server;
};

void TstPageAccessibility::initTestCase()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("LUMO_BINARY"));
    if (!AtSpiDesktop::Installed())
        QSKIP("at-spi2-core is not installed (scripts/install-deps.sh --test installs it)");
    m_pHome = std::make_unique<TestHome>();
    m_pBus = std::make_unique<PrivateBus>(m_pHome->Path());
    QVERIFY(m_pBus->Start());
    m_pDesktop = std::make_unique<AtSpiDesktop>();
    QVERIFY(m_pDesktop->Start(m_pBus->Address(), true));
    QVERIFY(m_server.Start());
    m_server.Add(QStringLiteral("/weather.html"),
                 "<!DOCTYPE html><html lang=\"zh\"><meta charset=\"utf-8\"><title>天气</title>"
                 "<h1>今日天气</h1>"
                 "<p><a href=\"/tomorrow.html\">明日预报</a></p>"
                 "<p><label for=\"city\">城市</label> <input id=\"city\" type=\"text\"></p>");
    QProcessEnvironment env = LumoRun::ReportingEnvironment(m_pBus->Address());
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
               QStringLiteral("--proxy-server=http://127.0.0.1:9 --proxy-bypass-list=127.0.0.1"));
    m_pLumo = std::make_unique<LumoRun>(env);
    // Two windows: each web view has an offscreen window of its own.
    const QString strPage = m_server.Url(QStringLiteral("/weather.html"));
    m_pLumo->Start({strPage, strPage + QStringLiteral("?again")});
    QVERIFY2(QTest::qWaitFor([this] {
                 return m_pLumo->WindowLines().filter(QStringLiteral("smoke: window loaded ")).size() == 2;
             }, 60000),
             qPrintable(m_pLumo->m_strOut + m_pLumo->m_strErr));
}

void TstPageAccessibility::cleanupTestCase()
{
    m_pLumo.reset();
    m_pDesktop.reset();
    m_pBus.reset();
    m_pHome.reset();
}

// The program registers with the registry once its accessibility has started.
AtSpiObject TstPageAccessibility::Program()
{
    AtSpiObject program;
    const bool bFound = QTest::qWaitFor([&] {
        const QList<AtSpiObject> applications = m_pDesktop->Applications();
        for (const AtSpiObject& application : applications) {
            if (m_pDesktop->Name(application) == QLatin1String("lumo")) {
                program = application;
                return true;
            }
        }
        return false;
    }, 60000);
    return bFound ? program : AtSpiObject();
}

// Breadth first, so that the windows come before what they hold.
// pField: the last object with the page field's name.
QList<Found> TstPageAccessibility::Walk(const AtSpiObject& root, int nMax, AtSpiObject* pField)
{
    QList<Found> found;
    QList<AtSpiObject> queue = m_pDesktop->Children(root);
    while (!queue.isEmpty() && found.size() < nMax) {
        const AtSpiObject object = queue.takeFirst();
        found << Found{m_pDesktop->RoleName(object), m_pDesktop->Name(object)};
        if (found.constLast() == Found{QStringLiteral("text"), kFieldName})
            *pField = object;
        queue << m_pDesktop->Children(object);
    }
    return found;
}

void TstPageAccessibility::pageContentReachesTheScreenReader()
{
    const AtSpiObject program = Program();
    QVERIFY2(!program.strService.isEmpty(), "the program never registered with the accessibility registry");
    const QList<Found> wanted{{QStringLiteral("heading"), QStringLiteral("今日天气")},
                              {QStringLiteral("link"), QStringLiteral("明日预报")},
                              {QStringLiteral("text"), kFieldName}};
    QList<Found> found;
    AtSpiObject field;
    // The engine hands the page's tree over a while after the page has loaded.
    const bool bAll = QTest::qWaitFor([&] {
        found = Walk(program, 3000, &field);
        return std::all_of(wanted.cbegin(), wanted.cend(), [&](const Found& one) { return found.contains(one); });
    }, 60000);
    QVERIFY2(bAll, qPrintable(Describe(found)));
    // A field to type into, not text to read.
    QVERIFY(m_pDesktop->HasState(field, kEditable));
}

void TstPageAccessibility::everyWindowHasANameAndARole()
{
    const AtSpiObject program = Program();
    QVERIFY(!program.strService.isEmpty());
    const QList<AtSpiObject> windows = m_pDesktop->Children(program);
    QVERIFY(!windows.isEmpty());
    QList<Found> found;
    for (const AtSpiObject& window : windows)
        found << Found{m_pDesktop->RoleName(window), m_pDesktop->Name(window)};
    for (const Found& window : found) {
        QVERIFY2(!window.strName.isEmpty() && window.strName != QLatin1String("Offscreen"), qPrintable(Describe(found)));
        QVERIFY2(window.strRole == QLatin1String("frame") || window.strRole == QLatin1String("window")
                     || window.strRole == QLatin1String("dialog"),
                 qPrintable(Describe(found)));
    }
}

QTEST_GUILESS_MAIN(TstPageAccessibility)
#include "tst_pageaccessibility.moc"
