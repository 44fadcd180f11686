// The dialog a page's alert(), confirm() or prompt() shows: the page's text, captioned
// with the page's origin, so a page cannot pass its words off as the program's.
#pragma once

#include <QDialog>
#include <QUrl>

#include "platform/web/PageDialogHost.h"

class QCheckBox;
class QLineEdit;

class CPageDialog : public QDialog {
    Q_OBJECT
public:
    using Kind = CPageDialogHost::Kind;

    // bOfferSuppress adds the check box that stops the page's further dialogs.
    CPageDialog(Kind kind, const QUrl& securityOrigin, const QString& strMessage, const QString& strDefault,
                bool bOfferSuppress, QWidget* pParent);

    // "来自 http://host:port 的网页消息"; without an origin (a local or opaque page) the
    // plain caption.
    static QString CaptionFor(const QUrl& securityOrigin);
    // The page's text as shown: plain text, at most kMaxMessageLength characters.
    static QString ShownMessage(const QString& strMessage);
    static constexpr int kMaxMessageLength = 4000;

    // The width that shows the whole caption in the window manager's title bar (its
    // text is nCaptionAdvance wide, beside the bar's buttons and icon), never narrower
    // than the content wants, never wider than nScreenWidth allows.
    static int WidthForCaption(int nCaptionAdvance, int nContentWidth, int nScreenWidth);
    // What a title bar takes besides its text: icon, buttons, margins.
    static constexpr int kTitleBarAllowance = 160;

    QString Answer() const;
    bool SuppressChecked() const;

private:
    QLineEdit* m_pAnswer = nullptr;
    QCheckBox* m_pSuppress = nullptr;
};
