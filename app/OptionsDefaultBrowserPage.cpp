#include "app/OptionsDefaultBrowserPage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/StringTable.h"

namespace {
enum LabelLine { IsDefaultLine, NoneLine, ButtonLine, AskingLine };
}  // namespace

COptionsDefaultBrowserPage::COptionsDefaultBrowserPage(QWidget* pParent)
    : COptionsPage(pParent), m_pState(new QLabel(this)),
      m_pMakeDefault(new QPushButton(ResourceStringLine(IDS_DEFAULT_BROWSER_LABELS, ButtonLine), this)),
      m_pDesktop(new CDefaultBrowser(this))
{
    m_pState->setObjectName(QStringLiteral("DefaultBrowserState"));
    m_pState->setWordWrap(true);
    m_pMakeDefault->setObjectName(QStringLiteral("MakeDefault"));
    m_pMakeDefault->setAutoDefault(false);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pState);
    pLayout->addWidget(m_pMakeDefault, 0, Qt::AlignLeft);
    pLayout->addStretch(1);
    connect(m_pDesktop, &CDefaultBrowser::stateKnown, this, &COptionsDefaultBrowserPage::OnState);
    connect(m_pDesktop, &CDefaultBrowser::madeDefault, this, [this](bool bDone, const QString& strProblem) {
        if (!bDone)
            m_pState->setText(ResourceString(IDS_DEFAULT_BROWSER_FAILED).arg(strProblem));
    });
    connect(m_pMakeDefault, &QPushButton::clicked, this, [this] {
        m_pMakeDefault->setEnabled(false);
        m_pDesktop->MakeDefault();
    });
}

void COptionsDefaultBrowserPage::Load()
{
    m_pState->setText(ResourceStringLine(IDS_DEFAULT_BROWSER_LABELS, AskingLine));
    m_pMakeDefault->setEnabled(false);
    m_pDesktop->Query();
}

void COptionsDefaultBrowserPage::OnState(CDefaultBrowser::State state, const QString& strEntry, const QString& strProblem)
{
    // A failed attempt to make it so stays in view above the state.
    const QString strBefore = m_pState->text().startsWith(ResourceString(IDS_DEFAULT_BROWSER_FAILED).section(QLatin1Char('%'), 0, 0))
        ? m_pState->text() + QLatin1Char('\n') : QString();
    QString strText;
    switch (state) {
    case CDefaultBrowser::State::Lumo: strText = ResourceStringLine(IDS_DEFAULT_BROWSER_LABELS, IsDefaultLine); break;
    case CDefaultBrowser::State::Other: strText = ResourceString(IDS_DEFAULT_BROWSER_OTHER).arg(strEntry); break;
    case CDefaultBrowser::State::None: strText = ResourceStringLine(IDS_DEFAULT_BROWSER_LABELS, NoneLine); break;
    case CDefaultBrowser::State::Unknown: strText = ResourceString(IDS_DEFAULT_BROWSER_FAILED).arg(strProblem); break;
    }
    m_pState->setText(strBefore + strText);
    m_pMakeDefault->setEnabled(state != CDefaultBrowser::State::Lumo);
    emit shown();
}
