#include "view/RestoreBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "res/StringTable.h"

CRestoreBar::CRestoreBar(int nWindows, QWidget* pParent) : QFrame(pParent)
{
    setObjectName(QStringLiteral("RestoreBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(6, 3, 6, 3);
    m_pText = new QLabel(ResourceString(IDS_RESTORE_OFFER), this);
    m_pRestore = new QPushButton(ResourceString(IDS_RESTORE_WINDOWS).arg(nWindows), this);
    m_pDismiss = new QPushButton(ResourceString(IDS_RESTORE_DISMISS), this);
    m_pRestore->setDefault(true);
    pLayout->addWidget(m_pText);
    pLayout->addStretch(1);
    pLayout->addWidget(m_pRestore);
    pLayout->addWidget(m_pDismiss);
    connect(m_pRestore, &QPushButton::clicked, this, [this] {
        hide();
        emit Restore();
    });
    connect(m_pDismiss, &QPushButton::clicked, this, [this] {
        hide();
        emit Dismissed();
    });
}

QString CRestoreBar::Text() const
{
    return m_pText->text();
}
