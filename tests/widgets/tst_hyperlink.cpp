// The hyperlink control on a real label in a real window: how it takes the label over,
// the size it fits it to, the colour it draws in, the pointer over it and its clicks,
// with a stand-in for the desktop's opener.
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QtTest>

#include "app/Lumo.h"
#include "controls/HyperLink.h"
#include "support/LumoTestMain.h"
#include "support/ModalCatcher.h"
#include "support/StandInPrograms.h"
#include "support/TestHome.h"

namespace {
constexpr COLORREF kNormal = RGB(255, 0, 0);
constexpr COLORREF kVisited = RGB(0, 160, 0);
constexpr COLORREF kHover = RGB(0, 0, 255);
const QString kText = QStringLiteral("请访问我的主页 Home");
const QString kAddress = QStringLiteral("http://corvel.example/home");
}  // namespace

class TestHyperLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void attachTakesTheLabelOver();
    void addressBeforeAttach();
    void fittedSize_data();
    void fittedSize();
    void noFitKeepsTheWindow();
    void underlineOffKeepsTheSize();
    void colourPrecedence_data();
    void colourPrecedence();
    void hoverColourIsTheHighlightOfTheMoment();
    void hoverEnterAndLeave();
    void tooltipShowsTheAddress();
    void click_data();
    void click();
    void failureAfterSuccessIsNotVisited();

private:
    QLabel* MakeLabel(DWORD dwStyle, const QRect& rect, const QString& strText = kText);
    void Attach(QLabel* pLabel);
    void MoveOver();
    void MoveAway();
    // The pointer moves as the window system moves it: to the window, which hands the
    // move to the control under it, or to the one holding the capture.
    static void MovePointer(QWidget* pWidget, const QPoint& point);
    static bool Shows(QLabel* pLabel, COLORREF cr);
    // What the window last put on the screen there: grab() would paint afresh, and so
    // hide a control that never repainted itself.
    static bool OnScreen(QLabel* pLabel, COLORREF cr);

    std::unique_ptr<TestHome> m_pHome;
    std::unique_ptr<StandInPrograms> m_pPrograms;
    std::unique_ptr<QDialog> m_pDialog;
    std::unique_ptr<CHyperLink> m_pLink;
};

void TestHyperLink::init()
{
    m_pHome = std::make_unique<TestHome>();
    m_pPrograms = std::make_unique<StandInPrograms>();
    m_pDialog = std::make_unique<QDialog>();
    m_pDialog->setGeometry(100, 100, 600, 300);
    QFont font = m_pDialog->font();
    font.setPixelSize(24);
    m_pDialog->setFont(font);
    m_pLink = std::make_unique<CHyperLink>();
}

void TestHyperLink::cleanup()
{
    m_pLink.reset();
    m_pDialog.reset();
    m_pPrograms.reset();
    m_pHome.reset();
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(QApplication::topLevelWidgets().size() <= 1);
}

QLabel* TestHyperLink::MakeLabel(DWORD dwStyle, const QRect& rect, const QString& strText)
{
    auto* pLabel = new QLabel(strText, m_pDialog.get());
    pLabel->setTextFormat(Qt::PlainText);
    CStatic::ApplyStyle(pLabel, dwStyle);
    pLabel->setGeometry(rect);
    return pLabel;
}

void TestHyperLink::Attach(QLabel* pLabel)
{
    QVERIFY(m_pLink->SubclassWindow(pLabel));
    m_pDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pDialog.get()));
}

// Two moves, so that the control sees one even when the pointer already rests where the
// last test left it.
void TestHyperLink::MoveOver()
{
    MovePointer(m_pLink->Window(), QPoint(1, 1));
    MovePointer(m_pLink->Window(), m_pLink->Window()->rect().center());
}

void TestHyperLink::MoveAway()
{
    const QRect rect = m_pLink->Window()->geometry();
    MovePointer(m_pDialog.get(), QPoint(rect.center().x(), rect.bottom() + 30));
}

// True when some pixel of the label is exactly that colour: the underline and the strokes
// of a large font are drawn solid.
void TestHyperLink::MovePointer(QWidget* pWidget, const QPoint& point)
{
    QWidget* pWindow = pWidget->window();
    QTest::mouseMove(pWindow->windowHandle(), pWidget->mapTo(pWindow, point));
}

bool TestHyperLink::Shows(QLabel* pLabel, COLORREF cr)
{
    const QImage image = pLabel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = qRgb(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == rgb)
                return true;
        }
    }
    return false;
}

bool TestHyperLink::OnScreen(QLabel* pLabel, COLORREF cr)
{
    QWidget* pWindow = pLabel->window();
    const QRect rect(pLabel->mapTo(pWindow, QPoint(0, 0)), pLabel->size());
    const QImage image = pWindow->screen()
                             ->grabWindow(pWindow->winId(), rect.x(), rect.y(), rect.width(), rect.height())
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = qRgb(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == rgb)
                return true;
        }
    }
    return false;
}

void TestHyperLink::attachTakesTheLabelOver()
{
    QLabel* pLabel = MakeLabel(SS_LEFT | WS_GROUP, QRect(20, 30, 400, 60));
    Attach(pLabel);
    QCOMPARE(CStatic::StyleOf(pLabel), SS_LEFT | WS_GROUP | SS_NOTIFY);
    QCOMPARE(m_pLink->GetAddress(), kText);
    QCOMPARE(m_pLink->GetTipText(), kText);
    QVERIFY(pLabel->font().underline());
    QCOMPARE(pLabel->font().pixelSize(), 24);
    QVERIFY(m_pLink->GetHandCursor());
    QCOMPARE(m_pLink->GetHandCursor()->shape(), Qt::PointingHandCursor);
    QCOMPARE(m_pLink->GetNormalColor(), RGB(0, 0, 238));
    QCOMPARE(m_pLink->GetVisitedColor(), RGB(85, 26, 139));
    QVERIFY(!m_pLink->GetVisitedState());
    QVERIFY(Shows(pLabel, RGB(0, 0, 238)));
    // The address replaces the tooltip's text, not the label's.
    m_pLink->SetAddress(kAddress);
    QCOMPARE(m_pLink->GetTipText(), kAddress);
    QCOMPARE(pLabel->text(), kText);
}

void TestHyperLink::addressBeforeAttach()
{
    m_pLink->SetAddress(kAddress);
    m_pLink->SetUnderlined(false);
    m_pLink->SetStateColors(kNormal, kVisited, kHover);
    QLabel* pLabel = MakeLabel(SS_LEFT, QRect(20, 30, 500, 60), QString());
    Attach(pLabel);
    QCOMPARE(m_pLink->GetAddress(), kAddress);
    QCOMPARE(pLabel->text(), kAddress);
    QCOMPARE(m_pLink->GetTipText(), kAddress);
    QVERIFY(!pLabel->font().underline());
    QCOMPARE(pLabel->width(), QFontMetrics(pLabel->font()).horizontalAdvance(kAddress));
    QVERIFY(Shows(pLabel, kNormal));
}

void TestHyperLink::fittedSize_data()
{
    QTest::addColumn<uint>("style");
    QTest::addColumn<int>("extra");       // rectangle width less text width
    QTest::addColumn<int>("shift");       // how far the left edge moves
    QTest::addColumn<int>("widthOver");   // fitted width less text width

    QTest::newRow("left") << uint(SS_LEFT) << 40 << 0 << 0;
    QTest::newRow("left, too narrow") << uint(SS_LEFT) << -15 << 0 << 0;
    QTest::newRow("centre, 11 more") << uint(SS_CENTER) << 11 << 5 << 1;
    QTest::newRow("centre, 7 less") << uint(SS_CENTER) << -7 << -3 << -1;
    QTest::newRow("right") << uint(SS_RIGHT) << 40 << 40 << 0;
    QTest::newRow("right, too narrow") << uint(SS_RIGHT) << -15 << -15 << 0;
}

void TestHyperLink::fittedSize()
{
    QFETCH(uint, style);
    QFETCH(int, extra);
    QFETCH(int, shift);
    QFETCH(int, widthOver);

    QFont font = m_pDialog->font();
    font.setUnderline(true);
    const QFontMetrics metrics(font);
    const int nText = metrics.horizontalAdvance(kText);
    QLabel* pLabel = MakeLabel(DWORD(style), QRect(30, 40, nText + extra, 70));
    Attach(pLabel);
    QCOMPARE(pLabel->geometry(), QRect(30 + shift, 40, nText + widthOver, metrics.height()));
    // The tooltip's area is the client rectangle after the fit.
    QCOMPARE(pLabel->rect().size(), QSize(nText + widthOver, metrics.height()));
}

void TestHyperLink::noFitKeepsTheWindow()
{
    const QRect rect(30, 40, 500, 70);
    QLabel* pLabel = MakeLabel(SS_CENTER, rect);
    m_pLink->SetFitToText(false);
    Attach(pLabel);
    QCOMPARE(pLabel->geometry(), rect);
    m_pLink->SetAddress(kAddress);
    QCOMPARE(pLabel->geometry(), rect);
    m_pLink->SetFitToText(true);
    QVERIFY(pLabel->geometry() != rect);
    QCOMPARE(pLabel->height(), QFontMetrics(pLabel->font()).height());
}

void TestHyperLink::underlineOffKeepsTheSize()
{
    QLabel* pLabel = MakeLabel(SS_LEFT, QRect(30, 40, 500, 70));
    Attach(pLabel);
    const QRect rect = pLabel->geometry();
    m_pLink->SetUnderlined(false);
    QVERIFY(!m_pLink->GetUnderlined());
    QVERIFY(!pLabel->font().underline());
    QCOMPARE(pLabel->font().pixelSize(), 24);
    QCOMPARE(pLabel->geometry(), rect);
}

void TestHyperLink::colourPrecedence_data()
{
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("visited");
    QTest::addColumn<uint>("colour");
    QTest::newRow("neither") << false << false << uint(kNormal);
    QTest::newRow("visited") << false << true << uint(kVisited);
    QTest::newRow("hover") << true << false << uint(kHover);
    QTest::newRow("hover wins over visited") << true << true << uint(kHover);
}

void TestHyperLink::colourPrecedence()
{
    QFETCH(bool, hover);
    QFETCH(bool, visited);
    QFETCH(uint, colour);
    QLabel* pLabel = MakeLabel(SS_LEFT, QRect(30, 40, 500, 70));
    Attach(pLabel);
    m_pLink->SetStateColors(kNormal, kVisited, kHover);
    m_pLink->SetVisitedState(visited);
    if (hover)
        MoveOver();
    QCOMPARE(m_pLink->IsHovering(), hover);
    for (COLORREF cr : {kNormal, kVisited, kHover})
        QCOMPARE(Shows(pLabel, cr), cr == COLORREF(colour));
    if (hover)
        MoveAway();
}

void TestHyperLink::hoverColourIsTheHighlightOfTheMoment()
{
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Highlight, QColor(10, 20, 30));
    QApplication::setPalette(palette);
    CHyperLink link;
    link.SetStateColors(kNormal, kVisited);
    QApplication::setPalette(saved);
    QCOMPARE(link.GetHoverColor(), RGB(10, 20, 30));
    QCOMPARE(link.GetNormalColor(), kNormal);
    QCOMPARE(link.GetVisitedColor(), kVisited);
}

void TestHyperLink::hoverEnterAndLeave()
{
    QLabel* pLabel = MakeLabel(SS_LEFT, QRect(30, 40, 500, 70));
    Attach(pLabel);
    m_pLink->SetStateColors(kNormal, kVisited, kHover);
    QVERIFY(!m_pLink->IsHovering());
    MoveOver();
    QVERIFY(m_pLink->IsHovering());
    QCOMPARE(QWidget::mouseGrabber(), pLabel);
    QCOMPARE(pLabel->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(Shows(pLabel, kHover));
    QTRY_VERIFY(OnScreen(pLabel, kHover));
    // Moves inside change nothing.
    MovePointer(pLabel, QPoint(1, 1));
    QVERIFY(m_pLink->IsHovering());
    // The capture brings the move that leaves to the control.
    MoveAway();
    QVERIFY(!m_pLink->IsHovering());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QVERIFY(Shows(pLabel, kNormal));
    QTRY_VERIFY(OnScreen(pLabel, kNormal));
    QVERIFY(!OnScreen(pLabel, kHover));
    MoveOver();
    QVERIFY(m_pLink->IsHovering());
    MoveAway();
    QVERIFY(!m_pLink->IsHovering());
}

void TestHyperLink::tooltipShowsTheAddress()
{
    QLabel* pLabel = MakeLabel(SS_LEFT, QRect(30, 40, 500, 70));
    Attach(pLabel);
    m_pLink->SetAddress(kAddress);
    const QPoint point = pLabel->rect().center();
    QHelpEvent event(QEvent::ToolTip, point, pLabel->mapToGlobal(point));
    QApplication::sendEvent(pLabel, &event);
    QTRY_COMPARE(QToolTip::text(), kAddress);
    QToolTip::hideText();
}

void TestHyperLink::click_data()
{
    QTest::addColumn<int>("opener");  // the opener's exit status; -1: there is none
    QTest::addColumn<bool>("visited");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("opened") << 0 << true << QStringList();
    QTest::newRow("no opener") << -1 << false << QStringList{CHyperLink::OpenErrorText(SE_ERR_NOASSOC)};
    QTest::newRow("opener finds no program") << 3 << false << QStringList{CHyperLink::OpenErrorText(SE_ERR_NOASSOC)};
    QTest::newRow("the opener's program fails")
        << 4 << false << QStringList{CHyperLink::OpenErrorText(SE_ERR_ASSOCINCOMPLETE)};
}

void TestHyperLink::click()
{
    QFETCH(int, opener);
    QFETCH(bool, visited);
    QFETCH(QStringList, messages);
    if (opener == 0)
        m_pPrograms->InstallOpener();
    else if (opener > 0)
        m_pPrograms->InstallFailingOpener(opener);
    QLabel* pLabel = MakeLabel(SS_LEFT, QRect(30, 40, 500, 70));
    Attach(pLabel);
    m_pLink->SetAddress(kAddress);
    m_pLink->SetStateColors(kNormal, kVisited, kHover);
    ModalCatcher catcher;
    QTest::mouseClick(pLabel, Qt::LeftButton, {}, pLabel->rect().center());
    QCOMPARE(catcher.m_texts, messages);
    if (!messages.isEmpty())
        QCOMPARE(catcher.m_titles, QStringList{QStringLiteral("Lumo")});
    QCOMPARE(m_pLink->GetVisitedState(), visited);
    if (opener >= 0)
        QTRY_COMPARE(m_pPrograms->Recorded(QStringLiteral("xdg-open")), QStringList{kAddress});
    MoveAway();
    QVERIFY(!m_pLink->IsHovering());
    QVERIFY(Shows(pLabel, visited ? kVisited : kNormal));
    QCOMPARE(AfxGetApp(), static_cast<CWinApp*>(&theApp));
}

void TestHyperLink::failureAfterSuccessIsNotVisited()
{
    m_pPrograms->InstallOpener();
    QLabel* pLabel = MakeLabel(SS_LEFT, QRect(30, 40, 500, 70));
    Attach(pLabel);
    m_pLink->SetAddress(kAddress);
    ModalCatcher catcher;
    QTest::mouseClick(pLabel, Qt::LeftButton, {}, pLabel->rect().center());
    QVERIFY(m_pLink->GetVisitedState());
    QTRY_VERIFY(m_pPrograms->Ran(QStringLiteral("xdg-open")));
    QVERIFY(QFile::remove(m_pPrograms->FilePath(QStringLiteral("xdg-open"))));
    QTest::mouseClick(pLabel, Qt::LeftButton, {}, pLabel->rect().center());
    QCOMPARE(catcher.m_texts, QStringList{CHyperLink::OpenErrorText(SE_ERR_NOASSOC)});
    QVERIFY(!m_pLink->GetVisitedState());
    MoveAway();
}

LUMO_TEST_MAIN(TestHyperLink)

#include "tst_hyperlink.moc"
