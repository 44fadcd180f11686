#include "platform/startup/StartupNotification.h"

#include <QGuiApplication>
#include <cstring>

#ifdef LUMO_HAVE_X11
// The X headers define names such as None and Bool as macros; they come last and stay
// in this file.
#include <X11/Xlib.h>
#endif

namespace {
constexpr qsizetype kPieceSize = 20;

// Values are quoted when they hold a space, with '"' and '\' escaped by a backslash.
QByteArray QuotedValue(const QByteArray& value)
{
    if (!value.contains(' ') && !value.contains('"') && !value.contains('\\'))
        return value;
    QByteArray quoted = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

#ifdef LUMO_HAVE_X11
void SendPieces(Display* pDisplay, const QList<QByteArray>& pieces)
{
    const Window root = DefaultRootWindow(pDisplay);
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    // The protocol wants a window of the sender's own in the message.
    const Window sender = XCreateWindow(pDisplay, root, -100, -100, 1, 1, 0, CopyFromParent, InputOnly,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    const Atom begin = XInternAtom(pDisplay, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(pDisplay, "_NET_STARTUP_INFO", False);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.display = pDisplay;
        event.xclient.window = sender;
        event.xclient.message_type = i == 0 ? begin : more;
        event.xclient.format = 8;
        std::memcpy(event.xclient.data.b, pieces.at(i).constData(), size_t(pieces.at(i).size()));
        XSendEvent(pDisplay, root, False, PropertyChangeMask, &event);
    }
    XDestroyWindow(pDisplay, sender);
    XSync(pDisplay, False);
}
#endif
}  // namespace

QByteArray LauncherStartupId()
{
    return qgetenv("DESKTOP_STARTUP_ID");
}

QList<QByteArray> StartupRemovePieces(const QByteArray& id)
{
    QByteArray message = "remove: ID=" + QuotedValue(id);
    message += '\0';
    QList<QByteArray> pieces;
    for (qsizetype nAt = 0; nAt < message.size(); nAt += kPieceSize)
        pieces.append(message.mid(nAt, kPieceSize).leftJustified(kPieceSize, '\0'));
    return pieces;
}

void EndStartupNotification(const QByteArray& id)
{
    if (id.isEmpty())
        return;
#ifdef LUMO_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* pX11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (Display* pDisplay = pX11 ? pX11->display() : nullptr)
        SendPieces(pDisplay, StartupRemovePieces(id));
#endif
}
