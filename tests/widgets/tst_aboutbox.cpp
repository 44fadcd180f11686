// The About box as Help, About opens it over the main window: its controls and texts in
// their places, its home-page link, and the ways it ends.
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/AboutDlg.h"
#include "frame_fixture.h"
#include "platform/dialogs/DialogUnits.h"
#include "platform/framework/CommandManager.h"
#include "support/LumoTestMain.h"
#include "support/StandInPrograms.h"

namespace {
const QString kLinkText = QStringLiteral("请访问我的主页--Corvel。");
const QString kDefaultHomePage = QStringLiteral("https://corvel.example/");

// The pointer moves as the window system moves it: to the window, which hands the move
// to the control under it, or to the one holding the capture.
void MovePointer(QWidget* pWidget, const QPoint& point)
{
    QWidget* pWindow = pWidget->window();
    QTest::mouseMove(pWindow->windowHandle(), pWidget->mapTo(pWindow, point));
}

bool Shows(QWidget* pWidget, QRgb rgb)
{
    const QImage image = pWidget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == rgb)
                return true;
        }
    }
    return false;
}
}  // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void helpAboutIsEnabled();
    void controlsAndTexts();
    void linkLook();
    void ends_data();
    void ends();
    void clickOpensTheHomePage();
    void failedClickKeepsTheBoxOpen();
    void homePageIsASetting_data();
    void homePageIsASetting();
    void boxIsNeverMinimisedWithTheProgram();

private:
    // Opens the box through Help, About, runs inspect on it once it shows, then ends it
    // unless inspect did; false when the box never showed.
    bool RunAboutBox(const std::function<void(CAboutDlg&)>& inspect);
    static QList<QWidget*> Controls(CAboutDlg& dlg);
    static QRect Pixels(CAboutDlg& dlg, int x, int y, int cx, int cy);

    std::unique_ptr<FrameFixture> m_pFixture;
    std::unique_ptr<StandInPrograms> m_pPrograms;
    CMainFrame* m_pFrame = nullptr;
};

void TestAboutBox::init()
{
    m_pFixture = std::make_unique<FrameFixture>();
    m_pPrograms = std::make_unique<StandInPrograms>();
    theApp.SetRegistryKey("Local AppWizard-Generated Applications");
    m_pFrame = m_pFixture->Load();
    QVERIFY(m_pFrame);
    m_pFrame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
}

void TestAboutBox::cleanup()
{
    m_pFixture.reset();
    m_pPrograms.reset();
    m_pFrame = nullptr;
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(QApplication::topLevelWidgets().size() <= 1);
}

bool TestAboutBox::RunAboutBox(const std::function<void(CAboutDlg&)>& inspect)
{
    bool bShown = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* pDlg = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        if (!pDlg || bShown)
            return;
        bShown = true;
        if (QTest::qWaitForWindowExposed(pDlg))
            inspect(*pDlg);
        if (pDlg->isVisible())
            pDlg->close();
    });
    poll.start(10);
    m_pFrame->SendCommand(ID_APP_ABOUT);
    return bShown;
}

QList<QWidget*> TestAboutBox::Controls(CAboutDlg& dlg)
{
    return dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

QRect TestAboutBox::Pixels(CAboutDlg& dlg, int x, int y, int cx, int cy)
{
    return MapDialogRect(QRect(x, y, cx, cy), dlg.BaseUnits());
}

void TestAboutBox::helpAboutIsEnabled()
{
    m_pFrame->Commands()->UpdateCommandUI();
    QAction* pAbout = m_pFrame->Commands()->Action(ID_APP_ABOUT);
    QVERIFY(pAbout);
    QVERIFY(pAbout->isEnabled());
    QCOMPARE(pAbout->text(), QStringLiteral("关于 Lumo(&A)..."));
}

void TestAboutBox::controlsAndTexts()
{
    const bool bShown = RunAboutBox([&](CAboutDlg& dlg) {
        QCOMPARE(dlg.TemplateId(), UINT(100));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("关于 Lumo"));
        QCOMPARE(dlg.parentWidget(), static_cast<QWidget*>(m_pFrame));
        QVERIFY(dlg.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dlg.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // At 0, 0 of the main window's client area, which begins below the menu bar.
        QWidget* pMenuBar = m_pFrame->menuWidget();
        QVERIFY(pMenuBar);
        QCOMPARE(dlg.pos(), pMenuBar->mapToGlobal(QPoint(0, pMenuBar->height())));
        const QFont font = dlg.font();
        QCOMPARE(font.pointSize(), 9);
        // The template's face, or one that has its characters.
        QVERIFY2(font.family() == QStringLiteral("宋体")
                     || QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(font.family()),
                 qPrintable(font.family()));
        QCOMPARE(dlg.BaseUnits(), DialogBaseUnits(font));
        QCOMPARE(dlg.size(), Pixels(dlg, 0, 0, 235, 93).size());

        const QList<QWidget*> controls = Controls(dlg);
        QCOMPARE(controls.size(), 6);
        auto* pIcon = qobject_cast<QLabel*>(controls.at(0));
        QVERIFY(pIcon);
        QVERIFY(!pIcon->pixmap().isNull());
        QCOMPARE(pIcon->pos(), Pixels(dlg, 11, 17, 20, 20).topLeft());
        const struct {
            int nIndex;
            QRect rectUnits;
            QString strText;
            DWORD dwStyle;
        } labels[] = {
            {1, QRect(40, 10, 115, 8), QStringLiteral("多文档浏览器 1.0 版"), SS_LEFT | SS_NOPREFIX | WS_GROUP},
            {2, QRect(40, 25, 112, 8), QStringLiteral("版权所有 (C) 2026 Corvel"), SS_LEFT | WS_GROUP},
            {4, QRect(40, 45, 99, 12), QStringLiteral("作者：Corvel"), SS_LEFT | WS_GROUP},
        };
        for (const auto& entry : labels) {
            auto* pLabel = qobject_cast<QLabel*>(controls.at(entry.nIndex));
            QVERIFY(pLabel);
            QCOMPARE(pLabel->text(), entry.strText);
            QCOMPARE(pLabel->geometry(), Pixels(dlg, entry.rectUnits.x(), entry.rectUnits.y(),
                                                entry.rectUnits.width(), entry.rectUnits.height()));
            QCOMPARE(pLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            QCOMPARE(CStatic::StyleOf(pLabel), entry.dwStyle);
        }
        auto* pOK = qobject_cast<QPushButton*>(controls.at(3));
        QVERIFY(pOK);
        QCOMPARE(pOK, dlg.GetDlgItem(1));
        QCOMPARE(pOK->text(), QStringLiteral("确定"));
        QVERIFY(pOK->isDefault());
        QCOMPARE(pOK->geometry(), Pixels(dlg, 178, 7, 50, 14));
        // The first control that takes the focus has it.
        QCOMPARE(QApplication::focusWidget(), pOK);
        QCOMPARE(controls.at(5), dlg.GetDlgItem(1000));
        // The link's static gains click notifications when the link takes it over.
        QCOMPARE(CStatic::StyleOf(controls.at(5)), SS_LEFT | SS_NOTIFY);
    });
    QVERIFY(bShown);
}

void TestAboutBox::linkLook()
{
    const bool bShown = RunAboutBox([&](CAboutDlg& dlg) {
        auto* pLink = qobject_cast<QLabel*>(dlg.GetDlgItem(1000));
        QVERIFY(pLink);
        QCOMPARE(dlg.m_linkHome.Window(), pLink);
        QCOMPARE(pLink->text(), kLinkText);
        QVERIFY(pLink->font().underline());
        QFont font = dlg.font();
        font.setUnderline(true);
        const QFontMetrics metrics(font);
        QCOMPARE(pLink->geometry(), QRect(Pixels(dlg, 39, 59, 104, 10).topLeft(),
                                          QSize(metrics.horizontalAdvance(kLinkText), metrics.height())));
        QVERIFY(Shows(pLink, qRgb(0, 0, 238)));
        QCOMPARE(dlg.m_linkHome.GetAddress(), kDefaultHomePage);
        QCOMPARE(dlg.m_linkHome.GetTipText(), kDefaultHomePage);
        QVERIFY(!dlg.m_linkHome.GetVisitedState());
        MovePointer(pLink, QPoint(1, 1));
        MovePointer(pLink, pLink->rect().center());
        QVERIFY(dlg.m_linkHome.IsHovering());
        QCOMPARE(pLink->cursor().shape(), Qt::PointingHandCursor);
        MovePointer(&dlg, QPoint(2, dlg.height() - 2));
        QVERIFY(!dlg.m_linkHome.IsHovering());
    });
    QVERIFY(bShown);
}

void TestAboutBox::ends_data()
{
    QTest::addColumn<QString>("how");
    for (const char* pszHow : {"OK", "Enter", "Escape", "close box"})
        QTest::newRow(pszHow) << QString::fromLatin1(pszHow);
}

void TestAboutBox::ends()
{
    QFETCH(QString, how);
    bool bEnded = false;
    const bool bShown = RunAboutBox([&](CAboutDlg& dlg) {
        if (how == QLatin1String("OK"))
            QTest::mouseClick(dlg.GetDlgItem(1), Qt::LeftButton);
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(&dlg, Qt::Key_Return);
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
        bEnded = !dlg.isVisible();
    });
    QVERIFY(bShown);
    QVERIFY(bEnded);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestAboutBox::clickOpensTheHomePage()
{
    m_pPrograms->InstallOpener();
    bool bVisited = false;
    bool bStillOpen = false;
    bool bShown = RunAboutBox([&](CAboutDlg& dlg) {
        QWidget* pLink = dlg.GetDlgItem(1000);
        QTest::mouseClick(pLink, Qt::LeftButton, {}, pLink->rect().center());
        MovePointer(&dlg, QPoint(2, dlg.height() - 2));
        bVisited = dlg.m_linkHome.GetVisitedState() && Shows(pLink, qRgb(85, 26, 139));
        bStillOpen = dlg.isVisible();
    });
    QVERIFY(bShown);
    QVERIFY(bVisited);
    QVERIFY(bStillOpen);
    QTRY_COMPARE(m_pPrograms->Recorded(QStringLiteral("xdg-open")), QStringList{kDefaultHomePage});

    // A new box starts with a link not yet visited.
    bShown = RunAboutBox([&](CAboutDlg& dlg) {
        bVisited = dlg.m_linkHome.GetVisitedState() || !Shows(dlg.GetDlgItem(1000), qRgb(0, 0, 238));
    });
    QVERIFY(bShown);
    QVERIFY(!bVisited);
}

void TestAboutBox::failedClickKeepsTheBoxOpen()
{
    QString strMessage;
    QWidget* pMessageParent = nullptr;
    QWidget* pAboutBox = nullptr;
    bool bVisited = true;
    bool bStillOpen = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            strMessage = pBox->text();
            pMessageParent = pBox->parentWidget();
            pBox->accept();
        }
    });
    answer.start(10);
    const bool bShown = RunAboutBox([&](CAboutDlg& dlg) {
        pAboutBox = &dlg;
        QWidget* pLink = dlg.GetDlgItem(1000);
        QTest::mouseClick(pLink, Qt::LeftButton, {}, pLink->rect().center());
        bVisited = dlg.m_linkHome.GetVisitedState();
        bStillOpen = dlg.isVisible();
    });
    QVERIFY(bShown);
    QCOMPARE(strMessage, CHyperLink::OpenErrorText(SE_ERR_NOASSOC));
    QCOMPARE(pMessageParent, pAboutBox);
    QVERIFY(!bVisited);
    QVERIFY(bStillOpen);
}

void TestAboutBox::homePageIsASetting_data()
{
    QTest::addColumn<QString>("setting");   // null: not set
    QTest::addColumn<QString>("address");
    QTest::newRow("not set") << QString() << kDefaultHomePage;
    QTest::newRow("set") << QStringLiteral("http://www.example.org/maker") << QStringLiteral("http://www.example.org/maker");
    QTest::newRow("blank") << QStringLiteral("  ") << kDefaultHomePage;
    QTest::newRow("blanks around") << QStringLiteral(" \thttp://www.example.org/maker  ")
                                   << QStringLiteral("http://www.example.org/maker");
}

void TestAboutBox::homePageIsASetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, address);
    if (!setting.isNull())
        QVERIFY(theApp.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("AboutHomePage"), setting));
    QString strTip;
    QString strText;
    const bool bShown = RunAboutBox([&](CAboutDlg& dlg) {
        strTip = dlg.m_linkHome.GetTipText();
        strText = dlg.m_linkHome.Window()->text();
    });
    QVERIFY(bShown);
    QCOMPARE(strTip, address);
    QCOMPARE(strText, kLinkText);
}

// The box offers no minimise box; a window manager that minimises it anyway, and the
// main window with it, gets both back at once, with the box on top.
void TestAboutBox::boxIsNeverMinimisedWithTheProgram()
{
    Qt::WindowFlags flags;
    bool bBack = false;
    bool bStillOpen = false;
    const bool bShown = RunAboutBox([&](CAboutDlg& dlg) {
        flags = dlg.windowFlags();
        m_pFrame->showMinimized();
        dlg.showMinimized();
        bBack = QTest::qWaitFor([&] { return !dlg.isMinimized() && !m_pFrame->isMinimized(); }, 10000);
        bStillOpen = dlg.isVisible() && m_pFrame->isVisible() && QApplication::activeModalWidget() == &dlg;
    });
    QVERIFY(bShown);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(bBack);
    QVERIFY(bStillOpen);
}

LUMO_TEST_MAIN(TestAboutBox)

#include "tst_aboutbox.moc"
