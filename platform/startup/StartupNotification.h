// The desktop's startup notification (the busy cursor or the launching entry in a panel)
// of a start that hands its command line over and ends without a window of its own: the
// start says it is done, as the startup-notification protocol asks of a launched program
// that maps no window. A start that shows its window ends the notification through Qt.
#pragma once

#include <QByteArray>
#include <QList>

// The identifier the launcher gave, read before the application object (which takes it
// out of the environment); empty when there is none.
QByteArray LauncherStartupId();

// The "remove" message for strId, as the protocol's 20-byte pieces: the first is sent
// with _NET_STARTUP_INFO_BEGIN, the rest with _NET_STARTUP_INFO; the last piece ends
// with the message's terminating zero byte.
QList<QByteArray> StartupRemovePieces(const QByteArray& id);

// Sends the "remove" message on the X display; nothing elsewhere or without an id.
void EndStartupNotification(const QByteArray& id);
