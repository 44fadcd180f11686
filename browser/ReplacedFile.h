// A file of the user's that a download is about to replace. Until the new file has
// arrived whole, the old one waits aside under a name that nothing has; when the
// download fails or leaves nothing, it comes back. If it cannot come back, it stays
// aside and the caller tells the user where it is. Each file set aside is noted in a
// list kept on disk until it is settled, so that after a crash the next start finds it.
#pragma once

#include <QString>
#include <vector>

class CReplacedFile {
public:
    enum class Outcome {
        Replaced,     // the new file arrived; the old one, if any, is gone
        NothingNew,   // the download failed and there was no old file
        Restored,     // the download failed; the old file is back at its path
        NotRestored,  // the download failed and the old file is still at BackupPath()
    };

    // Sets the file at strPath aside, if there is one.
    explicit CReplacedFile(const QString& strPath);

    // The download is over; bCompleted says whether the engine finished it. A
    // completed download that left an empty file counts as failed. A file that a
    // failed download finds at the path is someone else's (the engine writes under
    // another name until it completes) and stays: the old file then stays aside.
    Outcome Finish(bool bCompleted);

    const QString& Path() const { return m_strPath; }
    const QString& BackupPath() const { return m_strBackup; }

    // A file that a run which ended without settling it left aside.
    struct Leftover {
        QString strPath;
        QString strBackup;
        bool bRestored = false;  // back at strPath; else it waits at strBackup
    };
    // Settles what an earlier run left: each old file goes back where its path is free
    // and stays aside where it is not. The list is empty afterwards.
    static std::vector<Leftover> RecoverLeftovers();

    // The list of files set aside; tests point it elsewhere.
    static QString s_strJournalPath;
    static QString JournalPath();

private:
    QString m_strPath;
    QString m_strBackup;
};
