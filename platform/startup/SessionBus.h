// Which session bus the process talks to. Without an address in the environment the bus
// library would launch a bus of its own (one that outlives the program and writes below
// HOME); the program uses the user's bus in the runtime folder if there is one, and no
// bus otherwise.
#pragma once

#include <QByteArray>
#include <QString>

// The address to run with: strGiven when it is not empty; else the socket "bus" in
// strRuntimeFolder when that folder is absolute and the socket is this user's; else
// an address that reaches no bus and launches none.
QByteArray SessionBusAddress(const QByteArray& given, const QString& strRuntimeFolder);

// A path as a D-Bus address value: bytes other than the plain ones %-escaped.
QByteArray EscapeBusAddressValue(const QByteArray& value);

// Before anything connects to the bus: settles DBUS_SESSION_BUS_ADDRESS.
void PrepareSessionBus();

// The address PrepareSessionBus gives when there is no bus.
inline constexpr const char* kNoSessionBus = "disabled:";
