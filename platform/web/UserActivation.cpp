#include "platform/web/UserActivation.h"

namespace {
// A page that navigates without end leaves no more addresses than this behind.
constexpr qsizetype kMaxAddresses = 256;
}  // namespace

void CUserActivation::NoteGesture(qint64 nNow)
{
    m_nGesture = nNow;
    m_bGestureUsed = false;
}

bool CUserActivation::FreshGesture(qint64 nNow) const
{
    return !m_bGestureUsed && m_nGesture >= 0 && nNow >= m_nGesture && nNow - m_nGesture <= kGestureLife;
}

void CUserActivation::Forget(qint64 nNow)
{
    m_addresses.removeIf([nNow](const QHash<QUrl, SNavigation>::iterator it) { return nNow - it->nAt > kAddressLife; });
    // The page's own go first: a page this busy loses only what counts against it.
    if (m_addresses.size() > kMaxAddresses)
        m_addresses.removeIf([](const QHash<QUrl, SNavigation>::iterator it) { return it->source == Source::Page; });
    while (m_addresses.size() > kMaxAddresses)
        m_addresses.erase(m_addresses.begin());
}

bool CUserActivation::NoteNavigation(const QUrl& url, Navigation kind, qint64 nNow)
{
    Forget(nNow);
    bool bUsers = false;
    Source source = Source::UserInPage;
    switch (kind) {
    case Navigation::Typed:
        bUsers = true;
        source = Source::UserAddress;
        break;
    case Navigation::Link:
    case Navigation::Form:
    case Navigation::BackForward:
    case Navigation::Reload:
        // A script navigates as a click does; only the user's press tells them apart.
        bUsers = FreshGesture(nNow);
        if (bUsers)
            m_bGestureUsed = true;
        break;
    case Navigation::Redirect:
        // The server's answer to the user's navigation goes on being the user's.
        bUsers = m_nUserNavigation >= 0 && nNow - m_nUserNavigation <= kAddressLife;
        source = m_userNavigationSource;
        break;
    case Navigation::Other:
        // A frame that a script made, or its first address.
        bUsers = false;
        break;
    }
    if (bUsers) {
        m_nUserNavigation = nNow;
        m_userNavigationSource = source;
        m_addresses.insert(url, {nNow, source});
    } else if (const auto it = m_addresses.constFind(url); it == m_addresses.cend() || it->source == Source::Page) {
        // The page going where the user has just gone leaves that the user's.
        m_addresses.insert(url, {nNow, Source::Page});
    }
    return bUsers;
}

CUserActivation::Source CUserActivation::TakeDownload(const QUrl& url, qint64 nNow)
{
    Forget(nNow);
    if (const auto it = m_addresses.constFind(url); it != m_addresses.cend()) {
        const Source source = it->source;
        m_addresses.erase(it);
        return source;
    }
    if (!FreshGesture(nNow))
        return Source::Page;
    m_bGestureUsed = true;
    return Source::UserInPage;
}
