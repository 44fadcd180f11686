#include "browser/SessionWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "text/Trace.h"

CSessionWriter::CSessionWriter(const QString& strPath, Snapshot snapshot, QObject* pParent)
    : QObject(pParent), m_strPath(strPath), m_snapshot(std::move(snapshot))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { WriteNow(false); });
}

void CSessionWriter::Changed()
{
    if (!m_bStopped && !m_timer.isActive())
        m_timer.start();
}

bool CSessionWriter::WriteNow(bool bClean)
{
    m_timer.stop();
    CSessionState state = m_snapshot();
    state.bCleanExit = bClean;
    QDir().mkpath(QFileInfo(m_strPath).absolutePath());
    QSaveFile file(m_strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(CSessionFile::Format(state)) < 0 || !file.commit()) {
        AfxTrace("Session not written: %s\n", qUtf8Printable(file.errorString()));
        return false;
    }
    emit Written();
    return true;
}

std::optional<CSessionState> CSessionWriter::ReadPrevious(const QString& strPath)
{
    QFile file(strPath);
    if (!file.exists())
        return std::nullopt;
    // Far larger than any file of ours; reading stops there.
    constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
    std::optional<CSessionState> state;
    if (file.open(QIODevice::ReadOnly))
        state = CSessionFile::Parse(file.read(kMaxFileBytes));
    file.close();
    if (state)
        return state;
    const QString strAside = CSessionFile::AsidePath(strPath, QDateTime::currentDateTime());
    const bool bMoved = QFile::rename(strPath, strAside);
    AfxTrace("Session file set aside as %s\n", qUtf8Printable(bMoved ? strAside : strPath + QStringLiteral(" (could not be moved)")));
    return std::nullopt;
}
