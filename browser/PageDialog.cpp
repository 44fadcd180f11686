#include "browser/PageDialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QScreen>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/StringTable.h"

CPageDialog::CPageDialog(Kind kind, const QUrl& securityOrigin, const QString& strMessage, const QString& strDefault,
                         bool bOfferSuppress, QWidget* pParent)
    : QDialog(pParent)
{
    setObjectName(QStringLiteral("PageDialog"));
    setWindowTitle(CaptionFor(securityOrigin));
    auto* pLayout = new QVBoxLayout(this);
    auto* pMessage = new QLabel(ShownMessage(strMessage), this);
    pMessage->setObjectName(QStringLiteral("PageMessage"));
    // The text is the page's: never read as markup, never a link.
    pMessage->setTextFormat(Qt::PlainText);
    pMessage->setWordWrap(true);
    pMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pLayout->addWidget(pMessage);
    if (kind == Kind::Prompt) {
        m_pAnswer = new QLineEdit(strDefault, this);
        m_pAnswer->setObjectName(QStringLiteral("PageAnswer"));
        pLayout->addWidget(m_pAnswer);
    }
    if (bOfferSuppress) {
        m_pSuppress = new QCheckBox(ResourceString(IDS_PAGE_DIALOG_SUPPRESS), this);
        m_pSuppress->setObjectName(QStringLiteral("PageSuppress"));
        pLayout->addWidget(m_pSuppress);
    }
    auto* pButtons = new QDialogButtonBox(this);
    pButtons->setObjectName(QStringLiteral("PageButtons"));
    QPushButton* pOk = pButtons->addButton(ResourceString(IDS_PAGE_DIALOG_OK), QDialogButtonBox::AcceptRole);
    pOk->setObjectName(QStringLiteral("PageOk"));
    pOk->setDefault(true);
    if (kind != Kind::Alert) {
        QPushButton* pCancel = pButtons->addButton(ResourceString(IDS_PAGE_DIALOG_CANCEL), QDialogButtonBox::RejectRole);
        pCancel->setObjectName(QStringLiteral("PageCancel"));
    }
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
    if (m_pAnswer)
        m_pAnswer->setFocus();
    else
        pOk->setFocus();
    // The origin is what the caption is for: a dialog as narrow as a short message would
    // have the title bar cut it to "来自 ht…". Title bars often use a bold face.
    QFont titleFont = font();
    titleFont.setBold(true);
    const QScreen* pScreen = pParent ? pParent->screen() : screen();
    const int nScreenWidth = pScreen ? pScreen->availableGeometry().width() : 1024;
    setMinimumWidth(WidthForCaption(QFontMetrics(titleFont).horizontalAdvance(windowTitle()), sizeHint().width(), nScreenWidth));
}

int CPageDialog::WidthForCaption(int nCaptionAdvance, int nContentWidth, int nScreenWidth)
{
    const int nWanted = qMax(nContentWidth, nCaptionAdvance + kTitleBarAllowance);
    return qMin(nWanted, qMax(nContentWidth, nScreenWidth * 9 / 10));
}

QString CPageDialog::CaptionFor(const QUrl& securityOrigin)
{
    const QString strOrigin = securityOrigin.isValid() && !securityOrigin.host().isEmpty()
        ? securityOrigin.toString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        : QString();
    if (strOrigin.isEmpty())
        return ResourceString(IDS_PAGE_DIALOG_TITLE_PLAIN);
    return ResourceString(IDS_PAGE_DIALOG_TITLE).arg(strOrigin);
}

QString CPageDialog::ShownMessage(const QString& strMessage)
{
    if (strMessage.size() <= kMaxMessageLength)
        return strMessage;
    QString strShown = strMessage.left(kMaxMessageLength);
    if (strShown.back().isHighSurrogate())
        strShown.chop(1);
    return strShown + QChar(0x2026);
}

QString CPageDialog::Answer() const
{
    return m_pAnswer ? m_pAnswer->text() : QString();
}

bool CPageDialog::SuppressChecked() const
{
    return m_pSuppress && m_pSuppress->isChecked();
}
