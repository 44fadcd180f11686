// The frame's status bar: a message pane that shows the prompt of the menu item or
// button under the pointer and the idle text otherwise, then one pane per indicator,
// whose text shows while its key is on.
#pragma once

#include <QList>
#include <QRect>
#include <QElapsedTimer>
#include <QStatusBar>
#include <functional>

#include "platform/bars/BarStyle.h"
#include "res/Resource.h"

class QLabel;
class CMessagePane;
class QMainWindow;
class QProgressBar;

class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CStatusBar();
    ~CStatusBar() override;

    // Makes the bar the status bar of pParentWnd; false when it cannot be made.
    bool Create(QMainWindow* pParentWnd, DWORD dwStyle, UINT nID);
    // Pane 0 (ID_SEPARATOR) is the message pane; the others show string nID of the
    // string table while its key is on. False when the panes cannot be set.
    bool SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    // The text a pane has; an indicator's text whether or not its key is on now.
    QString GetPaneText(int nIndex) const;
    // What the pane shows now: an indicator is blank while its key is off.
    QString GetShownText(int nIndex) const;
    // Where the pane sits in the bar; empty while the bar is hidden.
    QRect GetItemRect(int nIndex) const;
    // What the message pane shows now.
    QString GetMessageText() const;

    void SetMessageText(const QString& strText);
    void ShowIdleMessage();
    // A notice over the message for nMs (0: until the next one); with fnClick, a click on
    // it runs fnClick once, and strDescription says so to a screen reader.
    void ShowNotice(const QString& strText, int nMs, std::function<void()> fnClick = {},
                    const QString& strDescription = QString());
    CMessagePane* MessagePane() const { return m_pMessage; }
    // A progress bar right of the message pane, nPercent of 100 full (0: busy, with no
    // measure yet); it takes its room
    // from the message pane, so the indicators keep their places. A prompt covers it as
    // it covers the message.
    void SetProgress(int nPercent);
    void HideProgress();
    bool IsProgressShown() const { return m_bProgressWanted; }
    // The percentage shown, or -1 while there is no progress bar.
    int GetProgress() const;
    // Brings the indicators in line with the keyboard.
    void UpdateIndicators();

    // The status bar of a frame, or null when it has none of this kind.
    static CStatusBar* FromFrame(QMainWindow* pFrame);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnIdle();
    void ShowProgressUnlessCovered();

    struct Pane {
        UINT nID = ID_SEPARATOR;
        QString strText;
        QLabel* pLabel = nullptr;
    };

    QMainWindow* m_pFrame = nullptr;
    CMessagePane* m_pMessage = nullptr;
    QProgressBar* m_pProgress = nullptr;
    bool m_bProgressWanted = false;
    QList<Pane> m_panes;
    QElapsedTimer m_lastQuery;
    static constexpr qint64 kIdleQueryIntervalMs = 250;
    bool m_bWatching = false;
};
