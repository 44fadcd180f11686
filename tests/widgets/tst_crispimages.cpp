// At a device pixel ratio of 2 the toolbar, the site line's mark and the window icons
// come from the images drawn at twice the size, so nothing is blown up from the small
// ones; asked for at a ratio of 1 they stay the small images. The whole process runs at
// a scale factor of 2, as on a high-density screen.
#include <QToolButton>
#include <QtTest>

#include "support/LumoTestMain.h"
#include "frame_fixture.h"
#include "platform/bars/ImageList.h"
#include "res/AppIcons.h"

class TestCrispImages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stripPerRatio_data();
    void stripPerRatio();
    void imageListAtRatioTwo();
    void toolbarButtonsAtRatioTwo();
    void iconsPerRatio_data();
    void iconsPerRatio();

private:
    std::unique_ptr<FrameFixture> m_pFixture;
};

void TestCrispImages::init()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    m_pFixture = std::make_unique<FrameFixture>();
}

void TestCrispImages::cleanup()
{
    m_pFixture.reset();
}

void TestCrispImages::stripPerRatio_data()
{
    QTest::addColumn<UINT>("nID");
    QTest::addColumn<qreal>("dRatio");
    QTest::addColumn<QSize>("pixels");
    for (UINT nID : {UINT(IDR_MAINFRAME), UINT(IDB_TOOLBAR_NORMAL), UINT(IDB_TOOLBAR_HOT)}) {
        QTest::addRow("%u at 1", nID) << nID << 1.0 << QSize(198, 20);
        QTest::addRow("%u at 2", nID) << nID << 2.0 << QSize(396, 40);
    }
}

void TestCrispImages::stripPerRatio()
{
    QFETCH(UINT, nID);
    QFETCH(qreal, dRatio);
    QFETCH(QSize, pixels);
    const QPixmap strip = ResourceBitmap(nID, dRatio);
    QCOMPARE(strip.size(), pixels);
    QCOMPARE(strip.devicePixelRatio(), dRatio);
    QCOMPARE(strip.deviceIndependentSize(), QSizeF(198, 20));
}

void TestCrispImages::imageListAtRatioTwo()
{
    CImageList images;
    QVERIFY(images.Create(IDB_TOOLBAR_NORMAL, 22, 0, 0x00FF00FF));
    QCOMPARE(images.GetImageCount(), 9);
    for (int i = 0; i < images.GetImageCount(); ++i) {
        const QPixmap image = images.Image(i);
        QCOMPARE(image.size(), QSize(44, 40));
        QCOMPARE(image.devicePixelRatio(), 2.0);
        // The key colour is see-through at the finer size too.
        QVERIFY(image.hasAlpha());
        QCOMPARE(image.toImage().pixelColor(0, 0).alpha(), 0);
    }
}

void TestCrispImages::toolbarButtonsAtRatioTwo()
{
    CMainFrame* pFrame = m_pFixture->Load();
    QVERIFY(pFrame);
    CToolBar& bar = pFrame->ToolBar();
    const QSize logical(22, 20);
    int nWithImage = 0;
    for (int i = 0; i < bar.GetCount(); ++i) {
        QToolButton* pButton = bar.GetButton(i);
        if (!pButton || pButton->icon().isNull())
            continue;
        ++nWithImage;
        // Buttons keep their logical size; their images carry the pixels for ratio 2,
        // in the normal and the hot state alike.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active}) {
            const QPixmap shown = pButton->icon().pixmap(logical, 2.0, mode);
            QCOMPARE(shown.size(), QSize(44, 40));
            QCOMPARE(shown.devicePixelRatio(), 2.0);
        }
    }
    QVERIFY(nWithImage >= 9);
}

void TestCrispImages::iconsPerRatio_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<int>("nLogical");
    QTest::addColumn<qreal>("dRatio");
    QTest::addColumn<int>("nPixels");
    const QIcon lock(QStringLiteral(":/res/icons/lock-16.png"));
    const QIcon program = AppIcon(IDR_MAINFRAME);
    const QIcon document = AppIcon(IDR_LUMOTYPE);
    QTest::newRow("lock at 1") << lock << 16 << 1.0 << 16;
    QTest::newRow("lock at 2") << lock << 16 << 2.0 << 32;
    QTest::newRow("document at 1") << document << 16 << 1.0 << 16;
    QTest::newRow("document at 2") << document << 16 << 2.0 << 32;
    QTest::newRow("document 32 at 2") << document << 32 << 2.0 << 64;
    QTest::newRow("program at 1") << program << 16 << 1.0 << 16;
    QTest::newRow("program at 2") << program << 16 << 2.0 << 32;
    QTest::newRow("program 256 at 2") << program << 256 << 2.0 << 512;
    QTest::newRow("program 512 at 1") << program << 512 << 1.0 << 512;
}

void TestCrispImages::iconsPerRatio()
{
    QFETCH(QIcon, icon);
    QFETCH(int, nLogical);
    QFETCH(qreal, dRatio);
    QFETCH(int, nPixels);
    const QPixmap pixmap = icon.pixmap(QSize(nLogical, nLogical), dRatio);
    QCOMPARE(pixmap.size(), QSize(nPixels, nPixels));
}

static bool AtScaleTwo()
{
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}

LUMO_TEST_MAIN_PREPARED(TestCrispImages, AtScaleTwo)
#include "tst_crispimages.moc"
