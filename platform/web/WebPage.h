// The page of every browser view. Addresses whose scheme the engine cannot show itself
// (mailto:, tel:, magnet: ...) never leave it on the engine's own account: the one the
// user clicked in the page is handed to the view, which opens it through the desktop;
// every other such navigation is refused.
#pragma once

#include <QWebEnginePage>

class CWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    CWebPage(QWebEngineProfile* pProfile, QObject* pParent);

    // True for the schemes the engine shows in the page itself.
    static bool IsEngineScheme(const QString& strScheme);

signals:
    // The user clicked a link of the main frame to an address of another scheme.
    void externalLinkClicked(const QUrl& url);
    // A navigation to such an address that was refused without a click, or in a frame.
    void externalNavigationRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool bIsMainFrame) override;
};
