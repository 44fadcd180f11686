#include "browser/CookieTimes.h"

#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

CCookieTimes* CCookieTimes::s_pShared = nullptr;

CCookieTimes* CCookieTimes::Install(QWebEngineProfile* pProfile)
{
    if (!s_pShared)
        s_pShared = new CCookieTimes(pProfile);
    return s_pShared;
}

CCookieTimes::CCookieTimes(QWebEngineProfile* pProfile) : QObject(pProfile), m_runStart(QDateTime::currentDateTime())
{
    QWebEngineCookieStore* pStore = pProfile->cookieStore();
    connect(pStore, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie& cookie) {
        const QString strKey = KeyOf(cookie);
        if (m_cookies.contains(strKey)) {
            m_cookies[strKey].cookie = cookie;
            return;
        }
        // The store reports what it kept first, then what pages set.
        m_cookies.insert(strKey, Known{cookie, m_bLoaded ? QDateTime::currentDateTime() : QDateTime()});
    });
    connect(pStore, &QWebEngineCookieStore::cookieRemoved, this,
            [this](const QNetworkCookie& cookie) { m_cookies.remove(KeyOf(cookie)); });
    pStore->loadAllCookies();
    // The kept cookies come in before anything the event loop does next.
    QTimer::singleShot(0, this, [this] { m_bLoaded = true; });
}

QString CCookieTimes::KeyOf(const QNetworkCookie& cookie)
{
    return cookie.domain() + QLatin1Char('\n') + cookie.path() + QLatin1Char('\n') + QString::fromUtf8(cookie.name());
}
