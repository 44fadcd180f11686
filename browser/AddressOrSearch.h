// What the browser loads for a text that the user typed or picked as an address.
#pragma once

#include <QString>
#include <QUrl>

#include <QStringList>

// True for words rather than an address. Several words: the text has white space inside,
// no dot and nothing before a colon that could be a scheme, and is no absolute path. A
// single word: it has no dot, colon (scheme or port) or slash, and is neither
// "localhost" nor one of knownHosts (the names this machine knows without asking the
// network), so that "intranet/", "intranet:8080" and a name of /etc/hosts stay addresses.
bool IsSearchText(const QString& strText, const QStringList& knownHosts);
// The same with KnownHosts().
bool IsSearchText(const QString& strText);

// The names of /etc/hosts and this machine's own name.
QStringList KnownHosts();

// The host names of a hosts file's text: every name after the address on each line,
// in lower case, comments left out.
QStringList HostsFileNames(const QByteArray& text);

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
QUrl AddressOrSearch(const QString& strText, const QString& strSearchPage, const QStringList& knownHosts);
