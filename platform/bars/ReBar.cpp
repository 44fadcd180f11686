#include "platform/bars/ReBar.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <algorithm>

#include "platform/bars/BandRows.h"
#include "text/FaultInjection.h"

CReBar::CReBar() = default;

CReBar::~CReBar()
{
    for (const Band& band : std::as_const(m_bands))
        delete band.pBar;
}

bool CReBar::Create(QMainWindow* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    if (!pParentWnd || CFaultInjection::ShouldFail(FaultPoint::ReBarCreate))
        return false;
    m_pFrame = pParentWnd;
    m_dwStyle = dwStyle;
    setObjectName(QStringLiteral("ReBar%1").arg(nID));
    setParent(pParentWnd);
    m_pFrame->addToolBarBreak(DockAreaFromStyle(dwStyle));
    m_pFrame->installEventFilter(this);
    return true;
}

bool CReBar::AddBar(QWidget* pBar, const QString& strText, const QPixmap&, DWORD dwStyle)
{
    if (!m_pFrame || !pBar)
        return false;
    const Qt::ToolBarArea area = DockAreaFromStyle(m_dwStyle);
    if ((dwStyle & RBBS_BREAK) && !m_bands.isEmpty())
        m_pFrame->addToolBarBreak(area);
    Band band;
    band.pBar = new QToolBar(strText, m_pFrame);
    band.pBar->setObjectName(QStringLiteral("ReBarBand%1").arg(m_bands.size()));
    band.pBar->setMovable(!(dwStyle & RBBS_NOGRIPPER));
    band.pBar->setFloatable(false);
    band.pBar->setAllowedAreas(area);
    if (!strText.isEmpty()) {
        band.pLabel = new QLabel(strText, band.pBar);
        band.pLabel->setContentsMargins(4, 0, 4, 0);
        // The label names its child for assistive technologies.
        band.pLabel->setBuddy(pBar);
        band.pBar->addWidget(band.pLabel);
    }
    band.pChild = pBar;
    band.dwStyle = dwStyle;
    // A band's child fills whatever width its band gets: the last band of a line gets the
    // rest of it, another one what the user drags its neighbour's gripper to. It never
    // gets less than the width it was made with.
    if (pBar->minimumWidth() != pBar->maximumWidth()) {
        pBar->setMinimumWidth(qMin(pBar->width(), pBar->maximumWidth()));
        pBar->setSizePolicy(QSizePolicy::Expanding, pBar->sizePolicy().verticalPolicy());
    }
    // A child made hidden (the address box is) shows once it has a band; the tool bar
    // would keep its place hidden.
    band.pBar->addWidget(pBar)->setVisible(true);
    m_pFrame->addToolBar(area, band.pBar);
    band.pBar->installEventFilter(this);
    m_bands.append(band);
    WrapBands();
    return true;
}

bool CReBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::Resize)
        return QObject::eventFilter(pWatched, pEvent);
    if (pWatched == m_pFrame) {
        WrapBands();
    } else if (!m_bRestorePending) {
        // Not in the middle of the frame's layout, which is what resizes the band.
        m_bRestorePending = true;
        QMetaObject::invokeMethod(this, &CReBar::RestoreSqueezedBands, Qt::QueuedConnection);
    }
    return QObject::eventFilter(pWatched, pEvent);
}

// A drag of a band's gripper towards the band before it squeezes that band as far as
// Qt lets a tool bar go, which hides its child behind the bar's extension button. A band
// keeps at least the room for its label and its child's least width: one squeezed below
// it goes back to its own width, which moves the dragged band back as far as that.
void CReBar::RestoreSqueezedBands()
{
    m_bRestorePending = false;
    const QList<Band> shown = BandsInOrder();
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        QToolBar* pBar = shown.at(i).pBar;
        QToolBar* pNext = shown.at(i + 1).pBar;
        const bool bSameRow = pNext->geometry().top() == pBar->geometry().top();
        if (bSameRow && pBar->width() < MinBandWidth(shown.at(i)))
            m_pFrame->insertToolBar(pNext, pBar);
    }
}

// What the band needs with its child at its least width: the gripper, the label and
// the margins as the tool bar measures them, then the child's own least width.
int CReBar::MinBandWidth(const Band& band)
{
    if (!band.pBar)
        return 0;
    int nWidth = band.pBar->sizeHint().width();
    if (band.pChild) {
        const QWidget* pChild = band.pChild;
        nWidth += pChild->minimumWidth() - pChild->sizeHint().expandedTo(pChild->minimumSize()).width();
    }
    return nWidth;
}

// The bands on screen in the order the user sees them, row by row, which a drag of a
// gripper may have changed.
QList<CReBar::Band> CReBar::BandsInOrder() const
{
    QList<Band> shown;
    for (const Band& band : std::as_const(m_bands)) {
        if (band.pBar && !band.pBar->isHidden() && m_pFrame->toolBarArea(band.pBar) == DockAreaFromStyle(m_dwStyle))
            shown.append(band);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const Band& a, const Band& b) {
        const QRect ra = a.pBar->geometry();
        const QRect rb = b.pBar->geometry();
        return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
    });
    return shown;
}

// The first band keeps the break that opens the rebar.
void CReBar::WrapBands()
{
    if (!m_pFrame)
        return;
    const QList<Band> shown = BandsInOrder();
    QList<BandMeasure> measures;
    for (const Band& band : std::as_const(shown))
        measures.append({MinBandWidth(band), bool(band.dwStyle & RBBS_BREAK)});
    const QList<bool> starts = BandRowStarts(measures, m_pFrame->width());
    for (qsizetype i = 1; i < shown.size(); ++i) {
        QToolBar* pBar = shown.at(i).pBar;
        const bool bHasBreak = m_pFrame->toolBarBreak(pBar);
        if (starts.at(i) && !bHasBreak)
            m_pFrame->insertToolBarBreak(pBar);
        else if (!starts.at(i) && bHasBreak)
            m_pFrame->removeToolBarBreak(pBar);
    }
}

QToolBar* CReBar::GetBand(int nBand) const
{
    return nBand >= 0 && nBand < m_bands.size() ? m_bands.at(nBand).pBar.data() : nullptr;
}

QString CReBar::GetBandText(int nBand) const
{
    if (nBand < 0 || nBand >= m_bands.size() || !m_bands.at(nBand).pLabel)
        return QString();
    return m_bands.at(nBand).pLabel->text();
}

QWidget* CReBar::GetBandChild(int nBand) const
{
    return nBand >= 0 && nBand < m_bands.size() ? m_bands.at(nBand).pChild.data() : nullptr;
}
