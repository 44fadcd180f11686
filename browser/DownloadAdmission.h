// What becomes of a download a page offers, by who started it: the user's own (a click
// on a link, the page menu's "save", an address typed) is always asked about; one the
// page started by itself is asked about only while nothing else of that page is being
// asked, and not at all for a while after the user said no to one of them. A page that
// starts a download every moment so gets one question, not one after another. No
// widgets, no clock: the handler gives the facts.
#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

enum class EDownloadAdmission {
    Ask,     // on to the save dialog (or straight to the folder, as the options say)
    Drop,    // the page's own question is open: cancelled, not queued behind it
    Refuse,  // the user said no a moment ago: cancelled, and the user is told
};

struct SDownloadCircumstances {
    bool bByUser = false;
    // A save dialog, or one of its questions, is open for a download of the same page.
    bool bPageAsking = false;
    // Milliseconds since the user cancelled the dialog of a download this page started by
    // itself; negative when that has not happened (or the user has since navigated it).
    qint64 nSinceRefused = -1;
};

// How long a page's own downloads are refused after the user cancelled one.
constexpr qint64 kDownloadRefusalPeriod = 30000;

EDownloadAdmission DownloadAdmission(const SDownloadCircumstances& circumstances);

// How the save dialog names the page that asked for a download, from the address the page
// shows: its origin (scheme, host, port), a local page's path; empty when there is
// nothing to name (an empty page), and then the dialog names no page.
QString DownloadRequesterText(const QUrl& urlPage);
