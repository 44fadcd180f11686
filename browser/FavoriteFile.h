// A favourite as a file of the Favorites folder: NAME.url, an Internet shortcut
// ("[InternetShortcut]", "URL=..."), CRLF line ends, UTF-8, written whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

class CFavoriteFile {
public:
    // The file name (without ".url") for a page's title: no "/", "\", control
    // characters or leading dots, blanks trimmed, cut to fit a file name of the
    // platform together with ".url"; strHost when nothing is left, "网页" without one.
    static QString NameFor(const QString& strTitle, const QString& strHost);
    static QByteArray Content(const QString& strUrl);
    // strFolder/strName.url, the folder made if missing. False with *pstrError set when
    // it cannot be written; an existing file is then as it was.
    static bool Write(const QString& strFolder, const QString& strName, const QString& strUrl, QString* pstrError);
    static QString PathFor(const QString& strFolder, const QString& strName);

    // Bytes of a file name on this platform.
    static constexpr int kMaxFileNameBytes = 255;
};
