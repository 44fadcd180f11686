// What the line at the top of a browser window says about the page it shows: a mark for
// how far the connection can be trusted, and the address cut into the part before the
// host, the host (drawn emphasised, since it tells whose page this is) and the rest.
#pragma once

#include <QString>
#include <QUrl>

enum class SiteMark {
    None,       // no page yet
    Secure,     // https with a certificate the engine trusts
    NotSecure,  // plain http, a certificate the user chose to accept, and the rest
    File,       // a file of this machine
    Builtin,    // a page of Lumo's own or of the engine
};

struct SiteLineParts {
    SiteMark mark = SiteMark::None;
    QString strBefore;
    QString strHost;
    QString strAfter;

    QString Text() const { return strBefore + strHost + strAfter; }
    bool operator==(const SiteLineParts& other) const
    {
        return mark == other.mark && strBefore == other.strBefore && strHost == other.strHost
            && strAfter == other.strAfter;
    }
};

// The parts for the page at url; bCertificateAccepted tells that the user went on to
// this host despite an error of its certificate. User name and password are never shown,
// so an address such as https://bank.example@other.example/ shows its real host alone.
SiteLineParts SiteLineFor(const QUrl& url, bool bCertificateAccepted);
