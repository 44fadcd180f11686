// The web engine's process-wide set-up: what must happen before the QApplication exists,
// and the one named profile that every page shares.
#pragma once

#include <QString>

class QWebEngineProfile;

// The program's own scheme ("lumo:start"), registered with the engine before it starts;
// what it serves is the program's business, installed on the profile.
constexpr const char* kProgramScheme = "lumo";

// Before the QApplication: the engine's flags for this process, and the program's scheme.
void PrepareWebEngine();

// The persistent profile under $XDG_DATA_HOME/lumo, made on first use, which starts the
// engine: call it before the first web view exists.
QWebEngineProfile* LumoProfile();

// Where the profile keeps cookies and storage ($XDG_DATA_HOME/lumo), and its HTTP cache
// ($XDG_CACHE_HOME/lumo); a relative XDG value counts as unset.
QString EngineDataFolder();
QString EngineCacheFolder();
