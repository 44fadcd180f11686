// The notice of documents that could not be opened. A start may hand over many files at
// once, and more starts may follow while the notice is up: each failure then joins the
// notice that is on screen instead of opening one more modal box inside the last.
#pragma once

#include <QStringList>

class QMessageBox;

class COpenFailures {
public:
    // Shows strMessage, one failure's own words, in the notice; waits for the user like
    // any message box when there was none, and returns at once when one is up already.
    static void Report(const QString& strMessage);

    // The notice's text for these failures: each on a line of its own, the first
    // nListed of them, then how many more there are.
    static QString Text(const QStringList& messages, int nListed = kListed);
    static constexpr int kListed = 10;

    // The notice on screen now, or null.
    static QMessageBox* Box();
};
