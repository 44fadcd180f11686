// The main window: the area of browser windows with its command bars, and the pending
// address through which every new browser window gets its first page.
#pragma once

#include <QStringList>

#include "platform/MDIFrameWnd.h"

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    bool PreCreateWindow(CREATESTRUCT& cs) override;

    // What the first window loads when nothing else asks: a bare host name, a setting.
    static QString DefaultStartAddress();

    QString m_strNextURL;
    QStringList m_astrFavoriteURLs;

protected:
    int OnCreate(CREATESTRUCT& cs) override;
};
