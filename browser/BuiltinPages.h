// Lumo's own pages that need no network, under short addresses of a scheme of their own
// ("lumo:start"), so that a tab shows a clean address rather than a resource path.
#pragma once

#include <QWebEngineUrlSchemeHandler>

#include "platform/web/WebEngineSetup.h"
#include "text/WinTypes.h"

class QWebEngineProfile;

class CBuiltinPages : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    static constexpr const char* kScheme = kProgramScheme;
    // What a fresh installation opens: what Lumo is, and how to choose another page.
    static constexpr const char* kStartAddress = "lumo:start";

    // A link of a built-in page that carries out a command of the program rather than
    // loading a page: "lumo:options" opens the options dialog.
    static constexpr const char* kOptionsAddress = "lumo:options";
    // The command a link to url stands for; 0 when it is an address like any other.
    static UINT CommandOf(const QUrl& url);

    // Serves the pages to every view of pProfile.
    static void Install(QWebEngineProfile* pProfile);
    // A page made for one window (an error page), under an address of its own that keeps
    // serving it while the window may reload it; the oldest go once there are many.
    static QUrl AddGeneratedPage(const QString& strHtml);
    static bool IsGeneratedPage(const QUrl& url);

    void requestStarted(QWebEngineUrlRequestJob* pJob) override;

private:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
};
