// Which addresses a page may have opened in a window of their own. A new window shows its
// address as a top-level page, with the program's window, tab and caption around it; a
// page must not get there what the engine refuses it in place: a data: page posing as a
// sign-in form, local files, a source view, script run as an address, the engine's own
// pages.
#pragma once

#include <QUrl>

// True for web addresses (http, https, ftp), blob: addresses of the page's own content
// and the plain empty page (about:blank, or no address at all) that an opener fills itself.
bool MayPageOpenWindowAt(const QUrl& url);
