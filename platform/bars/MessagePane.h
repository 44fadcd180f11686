// The status bar's message pane: one line of text that takes the room the bar gives it
// and never asks for more. A text wider than the pane is shown shortened with an
// ellipsis, so that an address of any length cannot widen the bar, and through it the
// main window.
#pragma once

#include <QLabel>

class CMessagePane : public QLabel {
    Q_OBJECT
public:
    explicit CMessagePane(QWidget* pParent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the pane shows of strText in nWidth pixels of fm: all of it when it fits, else
    // its start with an ellipsis; a line break counts as a blank.
    static QString ShownText(const QString& strText, const QFontMetrics& fm, int nWidth);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
