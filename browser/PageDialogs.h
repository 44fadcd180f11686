// The dialogs one page asks for with alert(), confirm() and prompt(). The engine waits
// for each answer inside its call into the page, so a dialog runs its own event loop; it
// blocks input only to its page's view, and the program's windows, menus and commands,
// closing this window and ending the program go on working. (The engine does none of
// its own work until the call returns, so other pages pause meanwhile; this engine's
// widget interface offers no way to answer later.) From a page's second dialog on, the
// user may stop the page's further dialogs, which then return at once (alert), or as
// cancelled (confirm, prompt): a page that asks again and again cannot hold the program.
// One dialog of a page at a time: one asked for while another (or the page's print
// dialog) shows returns at once as cancelled.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include "browser/PageDialog.h"

class QWebEnginePage;

class CPageDialogs : public QObject, public CPageDialogHost {
    Q_OBJECT
public:
    explicit CPageDialogs(QWebEnginePage* pPage);

    // Shows one dialog and waits for the user. True when they accepted it; pAnswer then
    // holds a prompt's text.
    bool Run(Kind kind, const QUrl& securityOrigin, const QString& strMessage, const QString& strDefault,
             QString* pAnswer) override;

    // True while a dialog of the page waits for the user.
    bool IsShowing() const override { return m_nShowing > 0; }
    bool BeginPagePrint(const QUrl& securityOrigin) override;
    void EndPagePrint() override;
    // Ends every waiting dialog as cancelled (the page's renderer died, or its window goes).
    void EndAll();
    // The window showing the page is going while a dialog waits: the dialogs end, and
    // pOwner (which holds the page) is deleted once the engine has had its answers,
    // because deleting the page inside its own call would pull the ground from under it.
    void DeleteAfterDialogs(QObject* pOwner) override;

    // The origin a page's choices are kept under: scheme, host and port, whatever path,
    // query or user the address names.
    static QString OriginKey(const QUrl& securityOrigin);

    // How many dialogs an origin may show before the check box is offered.
    static constexpr int kDialogsBeforeOffer = 1;

private:
    struct OriginState {
        int nShown = 0;
        bool bSuppressed = false;
    };

    QWebEnginePage* m_pPage;
    QHash<QString, OriginState> m_origins;
    QList<QPointer<CPageDialog>> m_open;
    int m_nShowing = 0;
    QPointer<QObject> m_pDeleteAfter;
};
