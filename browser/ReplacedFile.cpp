#include "browser/ReplacedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr const char* kBackupSuffix = ".lumo-old";

// The first of name.lumo-old, name.lumo-old1, ... that nothing has, so no file of the
// user's is ever in the way.
QString FreeBackupName(const QString& strPath)
{
    const QString strBase = strPath + QLatin1String(kBackupSuffix);
    QString strBackup = strBase;
    for (int n = 1; QFileInfo::exists(strBackup); ++n)
        strBackup = strBase + QString::number(n);
    return strBackup;
}
}  // namespace

CReplacedFile::CReplacedFile(const QString& strPath) : m_strPath(strPath)
{
    if (!QFileInfo::exists(strPath))
        return;
    const QString strBackup = FreeBackupName(strPath);
    if (QFile::rename(strPath, strBackup))
        m_strBackup = strBackup;
}

CReplacedFile::Outcome CReplacedFile::Finish(bool bCompleted)
{
    const QFileInfo arrived(m_strPath);
    const bool bArrived = bCompleted && arrived.isFile() && arrived.size() > 0;
    if (m_strBackup.isEmpty())
        return bArrived ? Outcome::Replaced : Outcome::NothingNew;
    if (bArrived) {
        QFile::remove(m_strBackup);
        return Outcome::Replaced;
    }
    // What the failed download left (a part, an empty file) makes room for the old one.
    if (arrived.isFile() || arrived.isSymLink())
        QFile::remove(m_strPath);
    if (!QFile::rename(m_strBackup, m_strPath))
        return Outcome::NotRestored;
    m_strBackup.clear();
    return Outcome::Restored;
}
