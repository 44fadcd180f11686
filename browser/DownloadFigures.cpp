#include "browser/DownloadFigures.h"

#include <QStringList>
#include <cmath>

#include "res/StringTable.h"

namespace {
enum FigureLine { PartOfWhole, Speed, TimeLeft };
enum DurationLine { Seconds, MinutesSeconds, HoursMinutes };
}  // namespace

QString ByteCountText(qint64 nBytes)
{
    if (nBytes < 1024)
        return QStringLiteral("%1 B").arg(qMax<qint64>(nBytes, 0));
    static const char* const kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
    double dValue = double(nBytes) / 1024.0;
    int nUnit = 0;
    // Rounded as shown, so 1023.96 KiB reads "1.0 MiB" rather than "1024.0 KiB".
    while (std::round(dValue * 10.0) >= 1024.0 * 10.0 && nUnit + 1 < int(std::size(kUnits))) {
        dValue /= 1024.0;
        ++nUnit;
    }
    return QStringLiteral("%1 %2").arg(dValue, 0, 'f', 1).arg(QLatin1String(kUnits[nUnit]));
}

QString DurationText(qint64 nSeconds)
{
    nSeconds = qMax<qint64>(nSeconds, 0);
    if (nSeconds < 60)
        return ResourceStringLine(IDS_DURATION_UNITS, Seconds).arg(nSeconds);
    if (nSeconds < 3600)
        return ResourceStringLine(IDS_DURATION_UNITS, MinutesSeconds).arg(nSeconds / 60).arg(nSeconds % 60);
    return ResourceStringLine(IDS_DURATION_UNITS, HoursMinutes).arg(nSeconds / 3600).arg((nSeconds % 3600) / 60);
}

qint64 SecondsLeft(qint64 nReceived, qint64 nTotal, double dBytesPerSecond)
{
    if (nTotal <= 0 || nReceived >= nTotal || dBytesPerSecond <= 0.0)
        return -1;
    return qint64(std::ceil(double(nTotal - nReceived) / dBytesPerSecond));
}

void CTransferRate::Add(qint64 nMs, qint64 nBytes)
{
    // A count that goes back is a download that started over.
    if (!m_samples.isEmpty() && (nBytes < m_samples.constLast().second || nMs < m_samples.constLast().first))
        m_samples.clear();
    m_samples.append({nMs, nBytes});
    // Keep one sample at or before the window's start, so the window is always spanned.
    while (m_samples.size() > 2 && m_samples.at(1).first <= nMs - kWindowMs)
        m_samples.removeFirst();
}

double CTransferRate::BytesPerSecond() const
{
    if (m_samples.size() < 2)
        return 0.0;
    const auto& first = m_samples.constFirst();
    const auto& last = m_samples.constLast();
    const qint64 nSpan = last.first - first.first;
    return nSpan > 0 ? double(last.second - first.second) * 1000.0 / double(nSpan) : 0.0;
}

QString RunningFiguresText(qint64 nReceived, qint64 nTotal, double dBytesPerSecond)
{
    QStringList parts;
    parts << (nTotal > 0 ? ResourceStringLine(IDS_DOWNLOAD_FIGURES, PartOfWhole).arg(ByteCountText(nReceived), ByteCountText(nTotal))
                         : ByteCountText(nReceived));
    if (dBytesPerSecond > 0.0)
        parts << ResourceStringLine(IDS_DOWNLOAD_FIGURES, Speed).arg(ByteCountText(qint64(dBytesPerSecond)));
    const qint64 nLeft = SecondsLeft(nReceived, nTotal, dBytesPerSecond);
    if (nLeft >= 0)
        parts << ResourceStringLine(IDS_DOWNLOAD_FIGURES, TimeLeft).arg(DurationText(nLeft));
    return parts.join(QStringLiteral(" · "));
}
