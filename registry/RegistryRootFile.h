// The file behind one root: read on demand (and read again only when it changed on
// disk), and changed under a lock so that two running instances never lose each
// other's writes.
#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

#include "registry/RegFile.h"
#include "registry/RegistryLocation.h"
#include "registry/RegistryTypes.h"

class CRegistryRootFile {
public:
    using Edit = std::function<DWORD(const CRegFile& file, QByteArray* pOut)>;

    // The root as its file holds it now; a missing file is an empty root. Fails with
    // ERROR_ACCESS_DENIED for a file that cannot be read (or is not a regular file, so a
    // FIFO never blocks the caller) and ERROR_BADDB for one with no header at all.
    static DWORD Load(RegistryRoot root, std::shared_ptr<const CRegFile>* ppFile);

    // Runs the edit on the file as it is under the lock, and saves what it gives back
    // by writing a temporary file beside it and renaming that over it. Nothing is
    // written when the edit fails or changes nothing. A file with a problem is never
    // written (ERROR_BADDB); a read-only file or folder gives ERROR_ACCESS_DENIED.
    // Temporary files that a writer killed midway left behind go first.
    static DWORD Modify(RegistryRoot root, const Edit& edit);

    // Whether strName, in the folder of the root's file strFileName, is a temporary file
    // that a save of that file makes.
    static bool IsSaveLeftover(const QString& strName, const QString& strFileName);

    // How long a writer waits for another to finish before giving up.
    static constexpr int kLockTimeoutMs = 10000;

private:
    // bFresh: read the bytes even when the stamp matches the cached copy.
    static DWORD LoadPath(const QString& strPath, RegistryRoot root, bool bFresh,
                          std::shared_ptr<const CRegFile>* ppFile);
    static DWORD Save(const QString& strPath, const QByteArray& bytes);
    static void RemoveSaveLeftovers(const QString& strPath);
    static void ReportProblem(const QString& strPath, const CRegFile& file);
};
