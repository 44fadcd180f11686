// The file that keeps the open windows between runs ($XDG_STATE_HOME/lumo/session): for
// each window in tab order its address, which one was active, whether the windows were
// maximised, and whether the run that wrote it ended cleanly. Text, one item a line:
//
//   Lumo session 1
//   clean 0
//   maximised 1
//   active 2
//   window http://example.com/
//   window file:///home/user/a.html
//
// The reader takes exactly this form; anything else is a file it does not know, which
// the caller sets aside.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

struct CSessionState {
    QStringList astrWindows;   // addresses in tab order
    int nActive = -1;          // index into astrWindows, -1 for none
    bool bMaximised = false;
    bool bCleanExit = false;

    bool operator==(const CSessionState& other) const
    {
        return astrWindows == other.astrWindows && nActive == other.nActive && bMaximised == other.bMaximised
            && bCleanExit == other.bCleanExit;
    }
};

class CSessionFile {
public:
    static QByteArray Format(const CSessionState& state);
    // nullopt when the text is not such a file (or holds more than kMaxWindows windows).
    static std::optional<CSessionState> Parse(const QByteArray& text);

    // $XDG_STATE_HOME/lumo/session, ~/.local/state without the variable.
    static QString DefaultPath();
    // The name a file that does not parse is moved to, beside it.
    static QString AsidePath(const QString& strPath, const QDateTime& when);

    // Far more than anyone opens; a file past it is no file of ours.
    static constexpr int kMaxWindows = 10000;
    // An address longer than this is no address a window had.
    static constexpr int kMaxAddressBytes = 2 * 1024 * 1024;
};
