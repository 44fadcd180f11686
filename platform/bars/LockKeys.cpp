#include "platform/bars/LockKeys.h"

#include <QGuiApplication>
#include <utility>

#ifdef LUMO_HAVE_X11
// The X headers define names such as KeyPress and None as macros; they come last and
// stay in this file.
#include <X11/XKBlib.h>
#endif

namespace {
#ifdef LUMO_HAVE_X11
// The keyboard map names its indicators; their positions differ between maps, so they
// are looked up once by name.
struct IndicatorIndices {
    Display* pDisplay = nullptr;
    int nCaps = -1;
    int nNum = -1;
    int nScroll = -1;
};

int IndicatorIndex(Display* pDisplay, const char* pszName)
{
    const Atom atom = XInternAtom(pDisplay, pszName, False);
    int nIndex = -1;
    if (!XkbGetNamedIndicator(pDisplay, atom, &nIndex, nullptr, nullptr, nullptr))
        return -1;
    return nIndex;
}

bool QueryX11(LockKeyState& rState)
{
    auto* pX11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* pDisplay = pX11 ? pX11->display() : nullptr;
    if (!pDisplay)
        return false;
    static IndicatorIndices indices;
    if (indices.pDisplay != pDisplay) {
        indices.pDisplay = pDisplay;
        indices.nCaps = IndicatorIndex(pDisplay, "Caps Lock");
        indices.nNum = IndicatorIndex(pDisplay, "Num Lock");
        indices.nScroll = IndicatorIndex(pDisplay, "Scroll Lock");
    }
    unsigned int nState = 0;
    if (XkbGetIndicatorState(pDisplay, XkbUseCoreKbd, &nState) != Success)
        return false;
    const auto on = [nState](int nIndex) { return nIndex >= 0 && (nState & (1u << nIndex)); };
    rState.bCaps = on(indices.nCaps);
    rState.bNum = on(indices.nNum);
    rState.bScroll = on(indices.nScroll);
    return true;
}
#endif
}  // namespace

namespace {
LockKeyQuery& InjectedQuery()
{
    static LockKeyQuery query;
    return query;
}
}  // namespace

void SetLockKeyQuery(LockKeyQuery query)
{
    InjectedQuery() = std::move(query);
}

bool QueryLockKeys(LockKeyState& rState)
{
    rState = LockKeyState();
    if (const LockKeyQuery& query = InjectedQuery())
        return query(rState);
#ifdef LUMO_HAVE_X11
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QueryX11(rState);
#endif
    return false;
}
