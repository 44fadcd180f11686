#include "browser/SessionFile.h"

#include <QDateTime>

#include "text/XdgFolders.h"

namespace {
const QByteArray kHeader = "Lumo session 1";

std::optional<bool> Flag(const QByteArray& line, const QByteArray& name)
{
    if (line == name + " 0")
        return false;
    if (line == name + " 1")
        return true;
    return std::nullopt;
}
}  // namespace

QByteArray CSessionFile::Format(const CSessionState& state)
{
    QByteArray text = kHeader + '\n';
    text += "clean " + QByteArray(state.bCleanExit ? "1" : "0") + '\n';
    text += "maximised " + QByteArray(state.bMaximised ? "1" : "0") + '\n';
    text += "active " + QByteArray::number(state.nActive) + '\n';
    for (const QString& strWindow : state.astrWindows) {
        // An address never holds a line break; one that did would end the file's line.
        QString strLine = strWindow;
        strLine.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        text += "window " + strLine.toUtf8() + '\n';
    }
    return text;
}

std::optional<CSessionState> CSessionFile::Parse(const QByteArray& text)
{
    if (!text.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = text.left(text.size() - 1).split('\n');
    if (lines.size() < 4 || lines.at(0) != kHeader || lines.size() - 4 > kMaxWindows)
        return std::nullopt;
    CSessionState state;
    const std::optional<bool> clean = Flag(lines.at(1), "clean");
    const std::optional<bool> maximised = Flag(lines.at(2), "maximised");
    if (!clean || !maximised || !lines.at(3).startsWith("active "))
        return std::nullopt;
    state.bCleanExit = *clean;
    state.bMaximised = *maximised;
    bool bNumber = false;
    state.nActive = lines.at(3).mid(7).toInt(&bNumber);
    if (!bNumber || lines.at(3).mid(7) != QByteArray::number(state.nActive))
        return std::nullopt;
    for (qsizetype i = 4; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (!line.startsWith("window ") || line.size() - 7 > kMaxAddressBytes)
            return std::nullopt;
        const QString strAddress = QString::fromUtf8(line.mid(7));
        if (strAddress.toUtf8() != line.mid(7))
            return std::nullopt;
        state.astrWindows << strAddress;
    }
    if (state.nActive < -1 || state.nActive >= state.astrWindows.size())
        return std::nullopt;
    return state;
}

QString CSessionFile::DefaultPath()
{
    return XdgHomeFolder("XDG_STATE_HOME", ".local/state") + QStringLiteral("/lumo/session");
}

QString CSessionFile::AsidePath(const QString& strPath, const QDateTime& when)
{
    return strPath + QStringLiteral(".bad-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}
