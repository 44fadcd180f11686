// The status bar's message pane: one line of text that takes the room the bar gives it
// and never asks for more. A text wider than the pane is shown shortened with an
// ellipsis, so that an address of any length cannot widen the bar, and through it the
// main window. A notice can cover the text for a while, and a notice the user may act on
// takes a click for that time.
#pragma once

#include <QLabel>
#include <QTimer>
#include <functional>

class CMessagePane : public QLabel {
    Q_OBJECT
public:
    explicit CMessagePane(QWidget* pParent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the pane shows of strText in nWidth pixels of fm: all of it when it fits, else
    // its start with an ellipsis; a line break counts as a blank.
    static QString ShownText(const QString& strText, const QFontMetrics& fm, int nWidth);

    // strText over the pane's own text for nMs (0: until the next notice). With fnClick, a
    // click on the pane while the notice shows runs it, once; the pointer is a hand then
    // and strDescription tells a screen reader what the click does.
    void ShowNotice(const QString& strText, int nMs, std::function<void()> fnClick = {},
                    const QString& strDescription = QString());
    void ClearNotice();
    bool IsNoticeShown() const { return m_bNotice; }
    bool IsClickable() const { return bool(m_fnClick); }
    // The notice while one shows, else the pane's own text.
    QString ShownMessage() const { return m_bNotice ? m_strNotice : text(); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    QString m_strNotice;
    bool m_bNotice = false;
    std::function<void()> m_fnClick;
    bool m_bPressed = false;
    QTimer m_noticeTimer;
};
