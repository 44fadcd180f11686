#include "frame/DownloadRow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "res/StringTable.h"

CDownloadRow::CDownloadRow(QWidget* pParent)
    : QWidget(pParent), m_pName(new QLabel(this)), m_pProgress(new QProgressBar(this)), m_pStatus(new QLabel(this))
{
    m_pName->setObjectName(QStringLiteral("Name"));
    m_pProgress->setObjectName(QStringLiteral("Progress"));
    m_pStatus->setObjectName(QStringLiteral("Status"));
    m_pName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_pName->font();
    bold.setBold(true);
    m_pName->setFont(bold);
    m_pProgress->setTextVisible(false);
    m_pProgress->setMaximumHeight(fontMetrics().height() / 2 + 2);
    static const char* const kNames[] = {"Cancel", "Open", "Show", "Retry"};
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    for (int i = 0; i < ButtonCount; ++i) {
        m_apButtons[i] = new QPushButton(ResourceStringLine(IDS_DOWNLOAD_BUTTONS, i), this);
        m_apButtons[i]->setObjectName(QString::fromLatin1(kNames[i]));
        m_apButtons[i]->setAutoDefault(false);
        pButtons->addWidget(m_apButtons[i]);
        connect(m_apButtons[i], &QPushButton::clicked, this, [this, i] { emit clicked(i); });
    }
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(6, 4, 6, 4);
    pLayout->setSpacing(2);
    pLayout->addWidget(m_pName);
    pLayout->addWidget(m_pProgress);
    pLayout->addWidget(m_pStatus);
    pLayout->addLayout(pButtons);
}

void CDownloadRow::Display(const QString& strName, const QString& strStatus, qint64 nReceived, qint64 nTotal, bool bRunning,
                        bool bDone, bool bRetryable)
{
    m_pName->setText(strName);
    m_pStatus->setText(strStatus);
    // Without a total the bar only shows that something happens.
    if (bRunning && nTotal <= 0) {
        m_pProgress->setRange(0, 0);
    } else {
        m_pProgress->setRange(0, 1000);
        m_pProgress->setValue(bDone ? 1000 : nTotal > 0 ? int(qBound(qint64(0), nReceived * 1000 / nTotal, qint64(1000))) : 0);
    }
    m_pProgress->setVisible(bRunning || bDone);
    m_apButtons[Cancel]->setVisible(bRunning);
    m_apButtons[Open]->setVisible(bDone);
    m_apButtons[ShowInFolder]->setVisible(bDone);
    m_apButtons[Retry]->setVisible(bRetryable);
}
