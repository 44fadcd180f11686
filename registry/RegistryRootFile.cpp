#include "registry/RegistryRootFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>

#include "registry/RegLimits.h"
#include "registry/RegistryLog.h"

namespace {

// A save writes "<file>.saving-XXXXXX" and renames it over the file. The name is our own,
// so that what a killed writer left can be told from anything a user keeps beside it.
const QLatin1String kSavingInfix(".saving-");
constexpr int kSavingRandomLength = 6;

// A lock file that names no owner younger than this may be one that its owner has
// only just made; see TakeOverAbandonedLock.
constexpr qint64 kAbandonedLockAgeMs = 100;

// What tells one version of a file from the next. A save renames a new file into
// place, so the inode alone changes with every write; size and times cover editors
// that write in place.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    long long ctimeNs = 0;

    explicit FileStamp(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size),
          mtimeNs(st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec),
          ctimeNs(st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec)
    {
    }
    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && mtimeNs == o.mtimeNs
               && ctimeNs == o.ctimeNs;
    }
};

struct CacheEntry {
    FileStamp stamp;
    std::shared_ptr<const CRegFile> pFile;
};

QMutex& CacheMutex()
{
    static QMutex mutex;
    return mutex;
}

// Writers of this process take turns here before they take the file lock.
QMutex& WriteMutex()
{
    static QMutex mutex;
    return mutex;
}

std::map<QString, CacheEntry>& Cache()
{
    static std::map<QString, CacheEntry> cache;
    return cache;
}

QSet<QString>& ReportedProblems()
{
    static QSet<QString> reported;
    return reported;
}

class CFd {
public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Reads no more than one byte past what the reader takes (RegLimits::kMaxFileBytes), so
// that a huge file costs no more than that, and the reader still sees it goes on.
bool ReadAll(int fd, off_t nSize, QByteArray* pBytes)
{
    const qsizetype nMax = RegLimits::kMaxFileBytes + 1;
    QByteArray bytes;
    bytes.reserve(qMin(qsizetype(nSize), nMax));
    char chunk[65536];
    while (bytes.size() < nMax) {
        const ssize_t n = ::read(fd, chunk, size_t(qMin<qsizetype>(sizeof chunk, nMax - bytes.size())));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(chunk, qsizetype(n));
    }
    *pBytes = bytes;
    return true;
}

// Write protection as a user sets it: no write permission for us, or no write bit at
// all. The second matters when running as root, which may write anything: a file a
// user made read-only stays read-only, as the platform's read-only attribute does.
bool IsWriteProtected(const QString& strPath)
{
    const QByteArray path = QFile::encodeName(strPath);
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return false;
    return ::access(path.constData(), W_OK) != 0 || (st.st_mode & 0222) == 0;
}

// A writer killed between making its lock file and writing its process id into it
// leaves a file that names no owner, which QLockFile takes for a live lock until its
// stale time (30 s) has passed. Such a file is taken over at once when no process holds
// it: a live owner holds the file's native lock from right after making it, so taking
// that lock ourselves proves the owner gone. The age covers the moment in between. The
// path must still name the file we locked when we remove it: another writer may have
// taken the old one over and made its own meanwhile.
bool TakeOverAbandonedLock(const QLockFile& lock, const QString& strLockPath)
{
    qint64 nPid = 0;
    QString strHost;
    QString strApp;
    if (lock.getLockInfo(&nPid, &strHost, &strApp))
        return false;  // it names its owner: QLockFile judges that one
    const QByteArray path = QFile::encodeName(strLockPath);
    const CFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat held;
    struct stat named;
    if (::fstat(fd.Get(), &held) != 0 || ::stat(path.constData(), &named) != 0 || held.st_dev != named.st_dev
        || held.st_ino != named.st_ino)
        return false;
    const qint64 nModifiedMs = held.st_mtim.tv_sec * 1000LL + held.st_mtim.tv_nsec / 1000000;
    if (QDateTime::currentMSecsSinceEpoch() - nModifiedMs < kAbandonedLockAgeMs)
        return false;
    return ::unlink(path.constData()) == 0;
}

DWORD AcquireLock(QLockFile* pLock, const QString& strLockPath)
{
    // QLockFile's own wait starts at 100 ms and doubles; writes take a few milliseconds,
    // so poll it with short, growing pauses instead.
    QDeadlineTimer deadline(CRegistryRootFile::kLockTimeoutMs);
    unsigned long nPauseUs = 200;
    while (!pLock->tryLock(0)) {
        if (pLock->error() != QLockFile::LockFailedError)
            return ERROR_ACCESS_DENIED;
        if (TakeOverAbandonedLock(*pLock, strLockPath))
            continue;
        if (deadline.hasExpired())
            return ERROR_SHARING_VIOLATION;
        QThread::usleep(nPauseUs);
        nPauseUs = qMin(nPauseUs * 2, 20000UL);
    }
    return ERROR_SUCCESS;
}

std::shared_ptr<const CRegFile> EmptyRoot(RegistryRoot root)
{
    return std::make_shared<const CRegFile>(
        CRegFile::Parse(QByteArray(), CRegistryLocation::RootName(root)));
}

}  // namespace

void CRegistryRootFile::ReportProblem(const QString& strPath, const CRegFile& file)
{
    const RegProblem& problem = file.FirstProblem();
    if (problem.nLine == 0)
        return;
    const QString strKey = strPath + QLatin1Char(':') + QString::number(problem.nLine)
                           + QLatin1Char(':') + problem.strReason;
    {
        QMutexLocker locker(&CacheMutex());
        if (ReportedProblems().contains(strKey))
            return;
        ReportedProblems().insert(strKey);
    }
    const QString strOutcome = file.IsReadable()
                                   ? QStringLiteral("the lines that parse are read; the file is not written")
                                   : QStringLiteral("nothing in it is read and the file is not written");
    qCWarning(lcRegistry).noquote() << QStringLiteral("%1:%2: %3 (%4 bad line(s)); %5")
                                           .arg(strPath)
                                           .arg(problem.nLine)
                                           .arg(problem.strReason)
                                           .arg(file.ProblemCount())
                                           .arg(strOutcome);
}

DWORD CRegistryRootFile::LoadPath(const QString& strPath, RegistryRoot root, bool bFresh,
                                  std::shared_ptr<const CRegFile>* ppFile)
{
    const QByteArray path = QFile::encodeName(strPath);
    // O_NONBLOCK: opening a FIFO put in the file's place must not wait for a writer.
    CFd fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            *ppFile = EmptyRoot(root);
            return ERROR_SUCCESS;
        }
        return ERROR_ACCESS_DENIED;
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return ERROR_ACCESS_DENIED;
    const FileStamp stamp(st);
    std::shared_ptr<const CRegFile> pCached;
    {
        QMutexLocker locker(&CacheMutex());
        const auto it = Cache().find(strPath);
        if (it != Cache().end() && (bFresh || it->second.stamp == stamp))
            pCached = it->second.pFile;
    }
    if (pCached && !bFresh) {
        *ppFile = pCached;
        return ERROR_SUCCESS;
    }
    QByteArray bytes;
    if (!ReadAll(fd.Get(), st.st_size, &bytes))
        return ERROR_ACCESS_DENIED;
    if (pCached && pCached->Bytes() == bytes) {
        *ppFile = pCached;
        return ERROR_SUCCESS;
    }
    auto pFile = std::make_shared<const CRegFile>(CRegFile::Parse(bytes, CRegistryLocation::RootName(root)));
    ReportProblem(strPath, *pFile);
    {
        QMutexLocker locker(&CacheMutex());
        Cache().insert_or_assign(strPath, CacheEntry{stamp, pFile});
    }
    *ppFile = pFile;
    return ERROR_SUCCESS;
}

DWORD CRegistryRootFile::Load(RegistryRoot root, std::shared_ptr<const CRegFile>* ppFile)
{
    std::shared_ptr<const CRegFile> pFile;
    const DWORD dwError = LoadPath(CRegistryLocation::RootFilePath(root), root, false, &pFile);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    if (!pFile->IsReadable())
        return ERROR_BADDB;
    *ppFile = pFile;
    return ERROR_SUCCESS;
}

// Like QSaveFile, which cannot be told what to name its temporary file: through a link
// to the file it links to, with the permissions the file has. A new file is for its
// owner only, as it may hold the addresses the user typed.
DWORD CRegistryRootFile::Save(const QString& strPath, const QByteArray& bytes)
{
    const QFileInfo info(strPath);
    const QString strTarget = info.isSymLink() ? info.symLinkTarget() : strPath;
    QTemporaryFile file(strTarget + kSavingInfix + QString(kSavingRandomLength, QLatin1Char('X')));
    if (!file.open())
        return ERROR_ACCESS_DENIED;
    if (QFileInfo::exists(strTarget))
        file.setPermissions(QFile::permissions(strTarget));
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return ERROR_WRITE_FAULT;
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(strTarget);
    if (::rename(from.constData(), to.constData()) != 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT;
    file.setAutoRemove(false);
    return ERROR_SUCCESS;
}

bool CRegistryRootFile::IsSaveLeftover(const QString& strName, const QString& strFileName)
{
    const QString strPrefix = strFileName + kSavingInfix;
    if (!strName.startsWith(strPrefix) || strName.size() != strPrefix.size() + kSavingRandomLength)
        return false;
    for (const QChar c : QStringView(strName).sliced(strPrefix.size())) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80))
            return false;
    }
    return true;
}

// Runs under the file's lock, so no live writer of this file has a save under way.
void CRegistryRootFile::RemoveSaveLeftovers(const QString& strPath)
{
    const QFileInfo info(strPath);
    const QFileInfo target(info.isSymLink() ? info.symLinkTarget() : strPath);
    QDir folder = target.dir();
    const QStringList names = folder.entryList({target.fileName() + kSavingInfix + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& strName : names) {
        if (IsSaveLeftover(strName, target.fileName()))
            folder.remove(strName);
    }
}

DWORD CRegistryRootFile::Modify(RegistryRoot root, const Edit& edit)
{
    QMutexLocker writer(&WriteMutex());
    const QString strPath = CRegistryLocation::RootFilePath(root);
    const QString strFolder = QFileInfo(strPath).path();
    std::shared_ptr<const CRegFile> pFile;
    DWORD dwError = LoadPath(strPath, root, false, &pFile);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    if (!pFile->IsWritable())
        return ERROR_BADDB;
    if (!QDir().mkpath(strFolder))
        return ERROR_PATH_NOT_FOUND;
    if (IsWriteProtected(strFolder) || IsWriteProtected(strPath))
        return ERROR_ACCESS_DENIED;

    const QString strLockPath = strPath + QStringLiteral(".lock");
    QLockFile lock(strLockPath);
    dwError = AcquireLock(&lock, strLockPath);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    RemoveSaveLeftovers(strPath);
    // Another instance may have written since we looked: edit what is on disk now,
    // compared byte for byte, since a stamp can repeat within the clock's granularity.
    dwError = LoadPath(strPath, root, true, &pFile);
    if (dwError != ERROR_SUCCESS)
        return dwError;
    if (!pFile->IsWritable())
        return ERROR_BADDB;
    QByteArray bytes;
    dwError = edit(*pFile, &bytes);
    if (dwError != ERROR_SUCCESS || bytes == pFile->Bytes())
        return dwError;
    return Save(strPath, bytes);
}
