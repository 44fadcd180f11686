// The page's icon on its tab and as its window's icon, and the tab's sign that its page
// loads, on the real engine; the tab's text and width stay as they were.
#include <QBuffer>
#include <QImage>
#include <QMdiSubWindow>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "res/AppIcons.h"
#include "support/LumoTestMain.h"
#include "view/PageLoadState.h"

namespace {
QByteArray RedPng()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

int CountPixels(const QImage& image, QRgb colour)
{
    int nCount = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            nCount += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    }
    return nCount;
}

QImage TabImage(int nTab)
{
    CTabStripBar* pStrip = theWindowTabCtrl.Window();
    return pStrip->grab(pStrip->tabRect(nTab)).toImage();
}
}  // namespace

class TstTabIcons : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/red.png"), RedPng(), "image/png");
        m_server.Add(QStringLiteral("/icon.html"),
                     "<!DOCTYPE html><html><head><title>With icon</title><link rel=\"icon\" href=\"/red.png\"></head>"
                     "<body>icon</body></html>");
        m_server.AddHeld(QStringLiteral("/slow.html"), "<html><head><title>Slow</title></head><body>slow</body></html>", -1);
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup() { m_fixture.CloseAll(); }

    void pageIconOnTabAndWindow()
    {
        const QString strAddress = m_server.Url(QStringLiteral("/icon.html"));
        CLumoView* pView = m_fixture.Open(strAddress);
        QVERIFY(pView);
        QTRY_VERIFY_WITH_TIMEOUT(!pView->Browser()->icon().isNull(), 20000);
        // The whole 16-pixel icon is drawn on the tab (less what scaling blurs at its rim).
        QTRY_VERIFY(CountPixels(TabImage(0), qRgb(255, 0, 0)) >= 14 * 14);
        const QImage windowIcon = pView->GetParentFrame()->windowIcon().pixmap(16, 16).toImage();
        QCOMPARE(windowIcon.pixel(8, 8) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
        // Text and width as before.
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{strAddress});
        QCOMPARE(theWindowTabCtrl.Window()->tabRect(0).width(), 140);
    }

    void tabShowsLoading()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/slow.html")), false);
        QVERIFY(pView);
        QTRY_VERIFY_WITH_TIMEOUT(m_server.IsHolding(QStringLiteral("/slow.html")), 20000);
        QTRY_VERIFY(pView->LoadState()->IsLoading());
        const QRgb arc = theWindowTabCtrl.Window()->palette().color(QPalette::Highlight).rgb();
        QTRY_VERIFY(CountPixels(TabImage(0), arc) > 0);
        // It turns.
        const QImage first = TabImage(0);
        QTRY_VERIFY(TabImage(0) != first);
        QVERIFY(E2eLumoFixture::WaitForLoad(pView, [this] { m_server.Release(QStringLiteral("/slow.html")); }));
        QTRY_COMPARE(CountPixels(TabImage(0), arc), 0);
        // A page without an icon leaves the window the document's icon.
        QCOMPARE(pView->GetParentFrame()->windowIcon().pixmap(16, 16).toImage(), AppIcon(IDR_LUMOTYPE).pixmap(16, 16).toImage());
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstTabIcons)
#include "tst_tabicons.moc"
