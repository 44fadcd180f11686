// The typed-address history that a platform browser keeps under the current user
// (values url1, url2 ... of one key, most recent first) and that the main frame reads at
// start-up. The browser layer plays that browser: an address the user entered in the
// address box goes to the front once its page has loaded.
#pragma once

#include <QStringList>

class CTypedUrlHistory {
public:
    static constexpr const char* kKey = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
    // As many values as the platform's browser keeps.
    static constexpr int kMaxValues = 25;

    // The list after strEntered was entered: at the front, an earlier copy of it gone,
    // cut to kMaxValues. Empty text leaves the list as it is.
    static QStringList Updated(const QStringList& astrList, const QString& strEntered);

    // url1, url2 ... up to the first value that is missing or unreadable.
    static QStringList Read();
    // Puts strEntered at the front of the stored list; false when the store refused.
    static bool Record(const QString& strEntered);
};
