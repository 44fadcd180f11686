// Lumo's own pages that need no network, under short addresses of a scheme of their own
// ("lumo:start"), so that a tab shows a clean address rather than a resource path.
#pragma once

#include <QWebEngineUrlSchemeHandler>

#include "platform/web/WebEngineSetup.h"

class QWebEngineProfile;

class CBuiltinPages : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    static constexpr const char* kScheme = kProgramScheme;
    // What a fresh installation opens: what Lumo is, and how to choose another page.
    static constexpr const char* kStartAddress = "lumo:start";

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
