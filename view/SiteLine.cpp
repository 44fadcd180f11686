#include "view/SiteLine.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <utility>
#include <QWebEngineView>

#include "platform/web/AcceptedCertificates.h"
#include "res/StringTable.h"

namespace {
constexpr int kMarkSize = 16;
}

CSiteLine::CSiteLine(QWebEngineView* pBrowser, QWidget* pParent)
    : QFrame(pParent), m_pBrowser(pBrowser), m_pMark(new QLabel(this)), m_pAddress(new QLabel(this)),
      m_pEnd(new QHBoxLayout), m_pOpenBlocked(new QToolButton(this))
{
    setObjectName(QStringLiteral("SiteLine"));
    setFrameShape(QFrame::NoFrame);
    setAccessibleName(ResourceString(IDS_SITE_LINE_NAME));
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(6, 1, 4, 1);
    pLayout->setSpacing(6);
    m_pMark->setObjectName(QStringLiteral("SiteMark"));
    pLayout->addWidget(m_pMark);
    m_pAddress->setObjectName(QStringLiteral("SiteAddress"));
    m_pAddress->setTextFormat(Qt::RichText);
    m_pAddress->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The Tab key and F6 pass it by; a click puts the focus there for Ctrl+C.
    m_pAddress->setFocusPolicy(Qt::ClickFocus);
    m_pAddress->setAccessibleName(ResourceString(IDS_SITE_LINE_NAME));
    // A long address is cut at the window's edge; it never makes the window wider.
    m_pAddress->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pAddress->setWordWrap(false);
    pLayout->addWidget(m_pAddress, 1);
    m_pEnd->setContentsMargins(0, 0, 0, 0);
    pLayout->addLayout(m_pEnd);
    m_pOpenBlocked->setObjectName(QStringLiteral("OpenBlockedWindow"));
    m_pOpenBlocked->setText(ResourceString(IDS_OPEN_BLOCKED_WINDOW));
    m_pOpenBlocked->setAutoRaise(true);
    m_pOpenBlocked->hide();
    m_pEnd->addWidget(m_pOpenBlocked);
    connect(m_pOpenBlocked, &QToolButton::clicked, this, [this] { OpenOfferedWindow(m_blockedWindow); });
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_pBrowser, &QWebEngineView::urlChanged, this, &CSiteLine::Show);
    connect(CAcceptedCertificates::Instance(), &CAcceptedCertificates::accepted, this,
            [this] { Show(m_pBrowser->url()); });
    Show(m_pBrowser->url());
}

// Only web addresses are offered: a page may write the refusal note itself, and must not
// get a file or a script opened that way.
bool CSiteLine::OfferBlockedWindow(const QUrl& url)
{
    const QString strScheme = url.scheme().toLower();
    if (!url.isValid() || (strScheme != QLatin1String("http") && strScheme != QLatin1String("https")))
        return false;
    m_blockedWindow = url;
    m_pOpenBlocked->setToolTip(url.toDisplayString());
    m_pOpenBlocked->show();
    return true;
}

void CSiteLine::OpenOfferedWindow(const QUrl& url)
{
    if (!url.isValid() || url != m_blockedWindow)
        return;
    // url may be the offer itself (the button passes it).
    const QUrl chosen = std::exchange(m_blockedWindow, QUrl());
    m_pOpenBlocked->hide();
    emit blockedWindowChosen(chosen);
}

void CSiteLine::Show(const QUrl& url)
{
    // The offer belongs to the page that was refused; it goes with it.
    m_blockedWindow.clear();
    m_pOpenBlocked->hide();
    m_parts = SiteLineFor(url, CAcceptedCertificates::Instance()->IsAccepted(url));
    ShowMark();
    ShowAddress();
}

QString CSiteLine::MarkText() const
{
    switch (m_parts.mark) {
    case SiteMark::Secure: return ResourceString(IDS_SITE_SECURE);
    case SiteMark::NotSecure: return ResourceString(IDS_SITE_NOT_SECURE);
    case SiteMark::File: return ResourceString(IDS_SITE_FILE);
    case SiteMark::Builtin: return ResourceString(IDS_SITE_BUILTIN);
    case SiteMark::None: break;
    }
    return QString();
}

void CSiteLine::ShowMark()
{
    const QString strText = MarkText();
    m_pMark->setAccessibleName(strText);
    if (m_parts.mark == SiteMark::Secure) {
        m_pMark->setPixmap(QIcon(QStringLiteral(":/res/icons/lock-16.png")).pixmap(kMarkSize, kMarkSize));
        m_pMark->setToolTip(ResourceString(IDS_SITE_SECURE_TIP));
        return;
    }
    m_pMark->setPixmap(QPixmap());
    m_pMark->setText(strText);
    m_pMark->setToolTip(m_parts.mark == SiteMark::NotSecure ? ResourceString(IDS_SITE_NOT_SECURE_TIP) : QString());
}

// The host in the text's own colour and bold, the rest halfway to the background.
void CSiteLine::ShowAddress()
{
    const QColor text = palette().color(QPalette::WindowText);
    const QColor back = palette().color(QPalette::Window);
    const QString strDim = QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2,
                                  (text.blue() + back.blue()) / 2).name();
    const auto dimmed = [&strDim](const QString& strPart) {
        return strPart.isEmpty() ? QString()
                                 : QStringLiteral("<span style=\"color:%1\">%2</span>").arg(strDim, strPart.toHtmlEscaped());
    };
    const QString strHost = m_parts.strHost.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(m_parts.strHost.toHtmlEscaped());
    m_pAddress->setText(QStringLiteral("<nobr>") + dimmed(m_parts.strBefore) + strHost + dimmed(m_parts.strAfter)
                        + QStringLiteral("</nobr>"));
}

void CSiteLine::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::PaletteChange)
        ShowAddress();
    QFrame::changeEvent(pEvent);
}
