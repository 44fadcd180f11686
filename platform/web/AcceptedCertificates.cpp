#include "platform/web/AcceptedCertificates.h"

#include <QCoreApplication>
#include <QWebEngineCertificateError>

CAcceptedCertificates* CAcceptedCertificates::Instance()
{
    static CAcceptedCertificates* s_pInstance = new CAcceptedCertificates(QCoreApplication::instance());
    return s_pInstance;
}

void CAcceptedCertificates::Accept(QWebEngineCertificateError error)
{
    Add(error.url());
    error.acceptCertificate();
}

void CAcceptedCertificates::Add(const QUrl& url)
{
    const QString strHost = url.host().toLower();
    if (strHost.isEmpty() || m_hosts.contains(strHost))
        return;
    m_hosts.insert(strHost);
    emit accepted(strHost);
}

bool CAcceptedCertificates::IsAccepted(const QUrl& url) const
{
    return m_hosts.contains(url.host().toLower());
}
