// When each cookie of the profile was first seen in this run, so that clearing the last
// hour's data can tell the cookies of the last hour; the engine keeps no such time that
// the program could ask for. Cookies already kept when the run started are marked so.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QNetworkCookie>
#include <QObject>

class QWebEngineProfile;

class CCookieTimes : public QObject {
    Q_OBJECT
public:
    // Follows the cookie store of pProfile, once.
    static CCookieTimes* Install(QWebEngineProfile* pProfile);
    static CCookieTimes* Shared() { return s_pShared; }

    struct Known {
        QNetworkCookie cookie;
        QDateTime firstSeen;   // invalid for a cookie kept from an earlier run
    };
    QList<Known> Cookies() const { return m_cookies.values(); }
    QDateTime RunStart() const { return m_runStart; }

private:
    explicit CCookieTimes(QWebEngineProfile* pProfile);
    static QString KeyOf(const QNetworkCookie& cookie);

    QDateTime m_runStart;
    bool m_bLoaded = false;
    QHash<QString, Known> m_cookies;
    static CCookieTimes* s_pShared;
};
