// Renderer processes: windows pile up one per address, so windows of one site share
// renderers once there are many, while pages of different sites never share one.
#include <QMap>
#include <QSet>
#include <QWebEnginePage>
#include <QtTest>

#include "support/LumoTestMain.h"
#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"

class TestProcessModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sitesNeverShareARenderer();

private:
    qint64 Renderer(CLumoView* pView) const { return pView->Browser()->page()->renderProcessPid(); }

    E2eLumoFixture m_lumo;
    E2eHttpServer m_server;
};

void TestProcessModel::initTestCase()
{
    QVERIFY(m_server.Start());
    m_server.Add(QStringLiteral("/a.html"), "<!DOCTYPE html><title>A</title><p>a</p>");
    QVERIFY(m_lumo.Start());
}

void TestProcessModel::cleanupTestCase()
{
    m_lumo.CloseAll();
    m_lumo.Stop();
}

// More windows of one site than the engine keeps renderers for, then windows of a
// second site: the second site gets renderers of its own all the same.
void TestProcessModel::sitesNeverShareARenderer()
{
    QMap<qint64, QSet<QString>> sitesByRenderer;
    QSet<qint64> firstSite;
    for (int i = 0; i < 18; ++i) {
        CLumoView* pView = m_lumo.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        firstSite.insert(Renderer(pView));
        sitesByRenderer[Renderer(pView)].insert(QStringLiteral("127.0.0.1"));
    }
    QVERIFY2(firstSite.size() < 18, "windows of one site share renderers once there are many");
    for (int i = 0; i < 3; ++i) {
        CLumoView* pView = m_lumo.Open(m_server.Url(QStringLiteral("/a.html"), QStringLiteral("localhost")));
        QVERIFY(pView);
        QVERIFY(!firstSite.contains(Renderer(pView)));
        sitesByRenderer[Renderer(pView)].insert(QStringLiteral("localhost"));
    }
    for (auto it = sitesByRenderer.cbegin(); it != sitesByRenderer.cend(); ++it)
        QCOMPARE(it.value().size(), 1);
}

LUMO_TEST_MAIN(TestProcessModel)
#include "tst_processmodel.moc"
