// Who is calling over the bus. A session bus is the user's own as a rule, but a bus can
// be configured to let other users in; what they ask must not act in this user's session.
#pragma once

class QDBusConnection;
class QDBusMessage;

// True when the sender of call, on bus, runs as the user this process runs as; false too
// when the bus cannot say.
bool IsCallerThisUser(const QDBusConnection& bus, const QDBusMessage& call);
