// The engine's one profile with what the browser adds to it.
#pragma once

class QWebEngineProfile;

// The profile, with the download handler and the built-in pages installed on it once:
// call it before a browser view makes its page.
QWebEngineProfile* BrowserProfile();
