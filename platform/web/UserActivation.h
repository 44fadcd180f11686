// Whether the user or the page itself asked for what a page does: the user's presses and
// keys in the view, and the program's own commands for it (an address typed or chosen, a
// "save link" of the page's menu), set a mark; a navigation that a fresh mark allows is
// the user's and uses the mark up, every other one is the page's. A download is the
// user's when the navigation it ends was, or, when it follows no navigation at all (a
// link with a download attribute, a link saved from the menu), when a fresh mark allows
// it. No engine and no clock inside: the page gives the times, in milliseconds.
#pragma once

#include <QHash>
#include <QUrl>
#include <QtGlobal>

class CUserActivation {
public:
    enum class Navigation { Link, Typed, Form, BackForward, Reload, Redirect, Other };
    // Who asked for a download: the page by itself, the user in the page (a click, the
    // page's menu), or the user with an address of their own (typed, chosen, a command).
    enum class Source { Page, UserInPage, UserAddress };

    // How long a press or key allows the page one act of the user's: as long as the
    // engine's own allowance for a click.
    static constexpr qint64 kGestureLife = 5000;
    // How long the user's navigation may take to become a download (a slow server), and
    // how long after it a redirect still continues it.
    static constexpr qint64 kAddressLife = 60000;

    void NoteGesture(qint64 nNow);
    // The engine is about to navigate a frame of the page to url; true when the user
    // asked for it. A typed address is always the user's: pages cannot make one.
    bool NoteNavigation(const QUrl& url, Navigation kind, qint64 nNow);
    // A download of url was offered: who asked for it. Each navigation and each mark
    // answers once.
    Source TakeDownload(const QUrl& url, qint64 nNow);

private:
    bool FreshGesture(qint64 nNow) const;
    void Forget(qint64 nNow);

    qint64 m_nGesture = -1;
    bool m_bGestureUsed = true;
    qint64 m_nUserNavigation = -1;
    Source m_userNavigationSource = Source::UserInPage;
    struct SNavigation {
        qint64 nAt;  // when it began
        Source source;
    };
    // The addresses of recent navigations.
    QHash<QUrl, SNavigation> m_addresses;
};
