// The bars at the top of a browser window, above its page: the site line first, then
// whatever a page or the program needs to ask or offer (a permission, a restore). Each
// bar has a fixed place, so the order does not depend on who adds his bar first. In full
// screen (of the page or of the main window) the bars give the page all the room.
#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class CFrameBars : public QWidget {
    Q_OBJECT
public:
    enum Place {
        SiteLinePlace = 10,
        PermissionPlace = 20,
        RestorePlace = 30,
    };

    explicit CFrameBars(QWidget* pParent);

    void AddBar(QWidget* pBar, int nPlace);
    // For the page's own full screen, which the main window does not know of.
    void SetPageFullScreen(bool bFullScreen);
    bool IsFullScreen() const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    void WatchWindow();
    void UpdateVisibility();

    QVBoxLayout* m_pLayout;
    QPointer<QWidget> m_pWatchedWindow;
    bool m_bPageFullScreen = false;
};
