// What the browser loads for a text that the user typed or picked as an address.
#pragma once

#include <QString>
#include <QUrl>

// True for words rather than an address: the text has white space inside, no dot and
// nothing before a colon that could be a scheme, and is no absolute path. A single word
// stays an address, since a host of the local network has that form.
bool IsSearchText(const QString& strText);

// The search page strSearchPage (as a user would type it) asked for strWords: in place of
// each "%s" in it, else as the query item "q", which the built-in page and the usual
// search sites read.
QUrl SearchUrl(const QString& strSearchPage, const QString& strWords);

// The search page itself, without words: a search address of the user's own with its
// "%s" left empty, which the usual search sites answer with their front page.
QString SearchStartText(const QString& strSearchPage);

// The address to load for strText: the search page with the words for search text,
// otherwise the text read as a user types an address (no scheme: a web address; an
// absolute path: a local file; empty: the empty page). Text that makes no address
// gives an invalid URL.
QUrl AddressOrSearch(const QString& strText, const QString& strSearchPage);
