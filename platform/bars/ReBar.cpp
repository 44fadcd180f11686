#include "platform/bars/ReBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QToolBar>

#include "platform/startup/FaultInjection.h"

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
        band.pBar->addWidget(band.pLabel);
    }
    band.pChild = pBar;
    // A band's child fills whatever width its band gets; only the last band of the line
    // gets more than it asks for.
    if (pBar->minimumWidth() != pBar->maximumWidth())
        pBar->setSizePolicy(QSizePolicy::Expanding, pBar->sizePolicy().verticalPolicy());
    // A child made hidden (the address box is) shows once it has a band; the tool bar
    // would keep its place hidden.
    band.pBar->addWidget(pBar)->setVisible(true);
    m_pFrame->addToolBar(area, band.pBar);
    m_bands.append(band);
    return true;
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
