#include "platform/HtmlView.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/WebEngineSetup.h"

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView() = default;

QUrl CHtmlView::UrlFromUserInput(const QString& strText)
{
    if (strText.trimmed().isEmpty())
        return QUrl(QStringLiteral("about:blank"));
    return QUrl::fromUserInput(strText);
}

void CHtmlView::OnCreate()
{
    m_pBrowser = new QWebEngineView(this);
    m_pBrowser->setPage(new QWebEnginePage(LumoProfile(), m_pBrowser));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pBrowser);
    setFocusProxy(m_pBrowser);
    connect(m_pBrowser, &QWebEngineView::titleChanged, this, [this](const QString& strTitle) { OnTitleChange(strTitle); });
}

void CHtmlView::Navigate2(const QString& strURL, DWORD, const QString&, const QString&, const QByteArray&)
{
    if (m_pBrowser)
        m_pBrowser->load(UrlFromUserInput(strURL));
}

void CHtmlView::GoBack()
{
    if (m_pBrowser)
        m_pBrowser->back();
}

void CHtmlView::GoForward()
{
    if (m_pBrowser)
        m_pBrowser->forward();
}

void CHtmlView::GoHome() {}

void CHtmlView::GoSearch() {}

void CHtmlView::Refresh()
{
    if (m_pBrowser)
        m_pBrowser->reload();
}

void CHtmlView::Stop()
{
    if (m_pBrowser)
        m_pBrowser->stop();
}

void CHtmlView::OnFilePrint() {}

QString CHtmlView::GetLocationURL() const
{
    return m_pBrowser ? m_pBrowser->url().toString() : QString();
}
