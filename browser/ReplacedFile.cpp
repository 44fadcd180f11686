#include "browser/ReplacedFile.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "text/XdgFolders.h"

QString CReplacedFile::s_strJournalPath;

namespace {
constexpr const char* kBackupSuffix = ".lumo-old";

// The first of name.lumo-old, name.lumo-old1, ... that nothing has, so no file of the
// user's is ever in the way.
QString FreeBackupName(const QString& strPath)
{
    const QString strBase = strPath + QLatin1String(kBackupSuffix);
    QString strBackup = strBase;
    for (int n = 1; QFileInfo::exists(strBackup) || QFileInfo(strBackup).isSymLink(); ++n)
        strBackup = strBase + QString::number(n);
    return strBackup;
}

// One line per file set aside: its path, a tab, where it waits. Paths with a tab or a
// line break in them are written with escapes.
QString Escape(QString strText)
{
    return strText.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\t'), QLatin1String("\\t"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString Unescape(const QString& strText)
{
    QString strOut;
    for (int i = 0; i < strText.size(); ++i) {
        if (strText.at(i) == QLatin1Char('\\') && i + 1 < strText.size()) {
            const QChar c = strText.at(++i);
            strOut += c == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : c == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : c;
        } else {
            strOut += strText.at(i);
        }
    }
    return strOut;
}

std::vector<CReplacedFile::Leftover> ReadJournal()
{
    std::vector<CReplacedFile::Leftover> entries;
    QFile file(CReplacedFile::JournalPath());
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& strLine : lines) {
        const QStringList parts = strLine.split(QLatin1Char('\t'));
        if (parts.size() == 2)
            entries.push_back({Unescape(parts.at(0)), Unescape(parts.at(1)), false});
    }
    return entries;
}

// Written whole or not at all, so a crash while writing leaves the list before.
bool WriteJournal(const std::vector<CReplacedFile::Leftover>& entries)
{
    const QString strPath = CReplacedFile::JournalPath();
    if (entries.empty())
        return QFile::remove(strPath) || !QFileInfo::exists(strPath);
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const CReplacedFile::Leftover& entry : entries)
        file.write((Escape(entry.strPath) + QLatin1Char('\t') + Escape(entry.strBackup) + QLatin1Char('\n')).toUtf8());
    return file.commit();
}

void Note(const QString& strPath, const QString& strBackup)
{
    std::vector<CReplacedFile::Leftover> entries = ReadJournal();
    entries.push_back({strPath, strBackup, false});
    WriteJournal(entries);
}

void Forget(const QString& strBackup)
{
    std::vector<CReplacedFile::Leftover> entries = ReadJournal();
    const auto nBefore = entries.size();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const CReplacedFile::Leftover& entry) { return entry.strBackup == strBackup; }),
                  entries.end());
    if (entries.size() != nBefore)
        WriteJournal(entries);
}

// The old file goes back when nothing, not even a dangling link, is at its path.
bool PutBack(const QString& strBackup, const QString& strPath)
{
    const QFileInfo target(strPath);
    return !target.exists() && !target.isSymLink() && QFile::rename(strBackup, strPath);
}
}  // namespace

QString CReplacedFile::JournalPath()
{
    if (!s_strJournalPath.isEmpty())
        return s_strJournalPath;
    return XdgHomeFolder("XDG_STATE_HOME", "/.local/state") + QStringLiteral("/lumo/replaced-files");
}

CReplacedFile::CReplacedFile(const QString& strPath) : m_strPath(strPath)
{
    // A link, even one that leads nowhere, goes aside as it is: the engine would write
    // through it to wherever it points.
    if (!QFileInfo::exists(strPath) && !QFileInfo(strPath).isSymLink())
        return;
    const QString strBackup = FreeBackupName(strPath);
    // Noted first: a crash between the two steps leaves a note about nothing, which the
    // next start drops, never a file aside that nobody knows of.
    Note(strPath, strBackup);
    if (QFile::rename(strPath, strBackup))
        m_strBackup = strBackup;
    else
        Forget(strBackup);
}

CReplacedFile::Outcome CReplacedFile::Finish(bool bCompleted)
{
    const QFileInfo arrived(m_strPath);
    const bool bArrived = bCompleted && arrived.isFile() && arrived.size() > 0;
    if (m_strBackup.isEmpty())
        return bArrived ? Outcome::Replaced : Outcome::NothingNew;
    if (bArrived) {
        QFile::remove(m_strBackup);
        Forget(m_strBackup);
        return Outcome::Replaced;
    }
    // Only a completed download has put a file at the path: an empty one, its own, which
    // makes room for the old one.
    if (bCompleted && arrived.isFile() && !arrived.isSymLink())
        QFile::remove(m_strPath);
    const QString strBackup = m_strBackup;
    // Either way the user learns where the old file is now, so the note goes.
    Forget(strBackup);
    if (!PutBack(strBackup, m_strPath))
        return Outcome::NotRestored;
    m_strBackup.clear();
    return Outcome::Restored;
}

std::vector<CReplacedFile::Leftover> CReplacedFile::RecoverLeftovers()
{
    std::vector<Leftover> found;
    for (Leftover entry : ReadJournal()) {
        const QFileInfo backup(entry.strBackup);
        if (!backup.exists() && !backup.isSymLink())
            continue;
        entry.bRestored = PutBack(entry.strBackup, entry.strPath);
        found.push_back(entry);
    }
    WriteJournal({});
    return found;
}
