#include "view/PermissionBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWebEnginePage>

#include "browser/PermissionStore.h"
#include "browser/PermissionText.h"
#include "res/Resource.h"
#include "res/StringTable.h"

CPermissionBar::CPermissionBar(QWebEnginePage* pPage, QWidget* pParent) : QFrame(pParent), m_pPage(pPage)
{
    setObjectName(QStringLiteral("PermissionBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(6, 3, 6, 3);
    m_pText = new QLabel(this);
    m_pText->setObjectName(QStringLiteral("PermissionText"));
    m_pText->setTextFormat(Qt::PlainText);
    pLayout->addWidget(m_pText);
    m_pMore = new QLabel(this);
    m_pMore->setObjectName(QStringLiteral("PermissionMore"));
    pLayout->addWidget(m_pMore);
    pLayout->addStretch(1);
    m_pRemember = new QCheckBox(ResourceString(IDS_ASK_REMEMBER), this);
    m_pRemember->setObjectName(QStringLiteral("PermissionRemember"));
    pLayout->addWidget(m_pRemember);
    m_pAllow = new QPushButton(ResourceString(IDS_ASK_ALLOW), this);
    m_pAllow->setObjectName(QStringLiteral("PermissionAllow"));
    pLayout->addWidget(m_pAllow);
    m_pDeny = new QPushButton(ResourceString(IDS_ASK_DENY), this);
    m_pDeny->setObjectName(QStringLiteral("PermissionDeny"));
    pLayout->addWidget(m_pDeny);
    // The page keeps the keyboard: a question must not take a key meant for the page.
    for (QWidget* pControl : {static_cast<QWidget*>(m_pRemember), static_cast<QWidget*>(m_pAllow),
                              static_cast<QWidget*>(m_pDeny)})
        pControl->setFocusPolicy(Qt::ClickFocus);
    connect(m_pAllow, &QPushButton::clicked, this, [this] { OnAnswer(true); });
    connect(m_pDeny, &QPushButton::clicked, this, [this] { OnAnswer(false); });
    CPermissionRequest::Watch(
        pPage, this, [this](const CPermissionRequest& request) { OnAsked(request); },
        [this](const CPermissionRequest& request) { OnWithdrawn(request); }, [this] { ShowFront(); });
    // A question belongs to the document that asked it; a new one makes it void.
    connect(pPage, &QWebEnginePage::loadStarted, this, [this] {
        m_queue.WithdrawPage(m_pPage);
        ShowFront();
    });
    hide();
}

QString CPermissionBar::Text() const
{
    return isVisibleTo(parentWidget()) ? m_pText->text() : QString();
}

void CPermissionBar::OnAsked(const CPermissionRequest& request)
{
    const bool bWasEmpty = m_queue.IsEmpty();
    if (m_queue.Ask(request) || !bWasEmpty)
        ShowFront();
}

void CPermissionBar::OnWithdrawn(const CPermissionRequest& request)
{
    m_queue.Withdraw(request);
    ShowFront();
}

void CPermissionBar::OnAnswer(bool bAllow)
{
    m_queue.AnswerFront(bAllow, m_pRemember->isChecked());
    ShowFront();
}

void CPermissionBar::ShowFront()
{
    if (m_queue.IsEmpty()) {
        const bool bWasShown = !isHidden();
        hide();
        if (bWasShown)
            emit questionChanged();
        return;
    }
    const CPermissionRequest& front = m_queue.Front();
    // Every question that the answer answers is named in it.
    const QString strText = PermissionQuestion(front.AnsweredWith(), front.Origin());
    const int nMore = m_queue.CountAfterFront();
    const bool bChanged = isHidden() || m_pText->text() != strText;
    m_pText->setText(strText);
    m_pMore->setText(nMore > 0 ? ResourceString(IDS_ASK_MORE).arg(nMore) : QString());
    // A later question in the queue leaves the user's tick of the shown one alone.
    if (bChanged)
        m_pRemember->setChecked(false);
    m_pRemember->setEnabled(CPermissionStore::CanRemember(front.Origin()));
    show();
    if (bChanged)
        emit questionChanged();
}
