// What answers a page's alert(), confirm() and prompt(). The engine waits for each answer
// inside its call into the page; the program decides how the question is put to the user.
#pragma once

#include <QString>
#include <QUrl>

class QObject;

class CPageDialogHost {
public:
    enum class Kind { Alert, Confirm, Prompt };

    virtual ~CPageDialogHost() = default;

    // Asks the user and waits. True when they accepted; pAnswer then holds a prompt's text.
    virtual bool Run(Kind kind, const QUrl& securityOrigin, const QString& strMessage, const QString& strDefault,
                     QString* pAnswer) = 0;
    // True while a question of the page waits for the user.
    virtual bool IsShowing() const = 0;
    // The page asked to be printed (window.print()). True when its print dialog may show
    // now; it then counts as the page's dialog until EndPagePrint. False while another
    // of its dialogs shows, once the user stopped its dialogs, or when the user declines
    // the question that comes before every print of the page after its first dialog.
    virtual bool BeginPagePrint(const QUrl& securityOrigin) = 0;
    virtual void EndPagePrint() = 0;
    // The window of the page goes while a question waits: pOwner, which holds the page,
    // is deleted once the engine has had its answers.
    virtual void DeleteAfterDialogs(QObject* pOwner) = 0;
};
