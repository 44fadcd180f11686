// The figures a download's row shows: sizes, the speed over the last few seconds and the
// time left at that speed, in the words of the interface.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

// "0 B", "512 B", "32.5 KiB", "1.2 MiB", "3.0 GiB": one decimal from a KiB up.
QString ByteCountText(qint64 nBytes);

// "5 秒", "3 分 5 秒", "2 小时 10 分": at most two units, the larger ones first.
QString DurationText(qint64 nSeconds);

// Seconds until nTotal bytes are in at the given speed; -1 when it cannot be told (no
// total, no speed, or already complete).
qint64 SecondsLeft(qint64 nReceived, qint64 nTotal, double dBytesPerSecond);

// The speed over a sliding window of samples, so a pause shows as a slowing rather than
// as the average since the start.
class CTransferRate {
public:
    static constexpr qint64 kWindowMs = 4000;

    // nBytes received in all at nMs (a steady clock's milliseconds).
    void Add(qint64 nMs, qint64 nBytes);
    // Bytes a second across the window; 0 until two samples lie apart.
    double BytesPerSecond() const;
    void Reset() { m_samples.clear(); }

private:
    QList<QPair<qint64, qint64>> m_samples;
};

// The line under a running download's name: received of total, speed, time left;
// without a total only what came so far.
QString RunningFiguresText(qint64 nReceived, qint64 nTotal, double dBytesPerSecond);
