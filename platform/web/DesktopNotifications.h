// A page's notifications as the desktop's own: sent to the notification server on the
// session bus (org.freedesktop.Notifications) with the page's origin in their text.
// Clicking one tells the page, then clicked() says whose it was, so that the program can
// bring that page's window to the front. Without a bus or a server nothing shows.
#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <memory>

class QWebEngineNotification;
class QWebEngineProfile;

class CDesktopNotifications : public QObject {
    Q_OBJECT
public:
    // Shows every notification of pProfile's pages from now on.
    static CDesktopNotifications* Install(QWebEngineProfile* pProfile);
    static CDesktopNotifications* Instance();

    // The text the server gets beside the title: the page's words, then who sent them.
    static QString BodyText(const QString& strMessage, const QUrl& origin);

signals:
    void clicked(const QUrl& origin);
    // The server took the notification and gave it this number.
    void shown(uint nId);

private slots:
    // The bus delivers its signals to named slots only.
    void OnActionInvoked(uint nId, const QString& strAction);
    void OnClosed(uint nId, uint nReason);

private:
    explicit CDesktopNotifications(QObject* pParent);
    void Show(std::unique_ptr<QWebEngineNotification> pNotification);
    bool Listen();

    bool m_bListening = false;
    QHash<uint, QWebEngineNotification*> m_shown;
};
