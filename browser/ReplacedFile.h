// A file of the user's that a download is about to replace. Until the new file has
// arrived whole, the old one waits aside under a name that nothing has; when the
// download fails or leaves nothing, it comes back. If it cannot come back, it stays
// aside and the caller tells the user where it is.
#pragma once

#include <QString>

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
    // completed download that left an empty file counts as failed.
    Outcome Finish(bool bCompleted);

    const QString& Path() const { return m_strPath; }
    const QString& BackupPath() const { return m_strBackup; }

private:
    QString m_strPath;
    QString m_strBackup;
};
