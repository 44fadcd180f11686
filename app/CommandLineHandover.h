// A start of the program that finds another instance running gives it its command line:
// which command lines go, and what the running instance does with one.
#pragma once

#include <QStringList>

// The new start's side: true when the command line opens windows (none, files,
// addresses) and a running instance took it; the caller then ends.
bool HandOverToRunningInstance(const QStringList& arguments);

// The running instance's side: opens what the command line names, as its own start-up
// would, and brings the main window to the front.
void CarryOutHandedOverCommandLine(const QStringList& arguments);
