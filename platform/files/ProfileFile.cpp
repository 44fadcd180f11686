#include "platform/files/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>
#include <thread>

#include "text/ProfileText.h"

namespace {

class CFileDescriptor {
public:
    explicit CFileDescriptor(int nFd) : m_nFd(nFd) {}
    ~CFileDescriptor()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

// Up to kProfileFileReadLimit bytes from the start of a regular file.
bool ReadHead(const QByteArray& path, QByteArray* pBytes)
{
    CFileDescriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (file.Get() < 0 || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Some files report no size (those of /proc); read those up to the limit too.
    const qsizetype nWanted = st.st_size > 0 && st.st_size < kProfileFileReadLimit ? qsizetype(st.st_size) + 1
                                                                                  : kProfileFileReadLimit;
    pBytes->resize(nWanted);
    qsizetype nRead = 0;
    while (nRead < nWanted) {
        const ssize_t n = ::read(file.Get(), pBytes->data() + nRead, size_t(nWanted - nRead));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        nRead += n;
        // The whole file as its size gave it: no further call to learn of its end.
        if (nWanted > st.st_size && nRead == st.st_size)
            break;
    }
    pBytes->truncate(nRead);
    return true;
}

// Fewer files than this are read on the calling thread: starting threads would cost more.
constexpr size_t kFilesPerThread = 256;
constexpr unsigned kMostThreads = 8;
// Files taken at a time by a thread, so that the threads seldom meet at the counter.
constexpr size_t kFilesPerTake = 32;

unsigned ReaderThreads(size_t nFiles)
{
    const unsigned nCores = std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::min<size_t>({size_t(kMostThreads), size_t(nCores), nFiles / kFilesPerThread + 1}));
}

}  // namespace

bool GetPrivateProfileString(QStringView section, QStringView key, const QString& strDefault, QString* pstrOut,
                             DWORD nSize, const QByteArray& path)
{
    QByteArray bytes;
    if (!ReadHead(path, &bytes)) {
        *pstrOut = CutToBuffer(strDefault, nSize);
        return false;
    }
    *pstrOut = ProfileValue(bytes, section, key, strDefault, nSize);
    return true;
}

std::vector<QString> GetPrivateProfileStrings(QStringView section, QStringView key, const QString& strDefault,
                                              DWORD nSize, const std::vector<QByteArray>& paths)
{
    std::vector<QString> values(paths.size());
    std::atomic<size_t> nNext{0};
    // Each file's value goes to its own slot; no two threads touch the same one.
    const auto readSome = [&] {
        for (size_t nStart = nNext.fetch_add(kFilesPerTake); nStart < paths.size();
             nStart = nNext.fetch_add(kFilesPerTake)) {
            const size_t nEnd = std::min(paths.size(), nStart + kFilesPerTake);
            for (size_t i = nStart; i < nEnd; ++i)
                GetPrivateProfileString(section, key, strDefault, &values[i], nSize, paths[i]);
        }
    };
    std::vector<std::thread> helpers;
    const unsigned nThreads = ReaderThreads(paths.size());
    for (unsigned n = 1; n < nThreads; ++n) {
        // Without a thread to spare, the calling thread reads what is left itself.
        try {
            helpers.emplace_back(readSome);
        } catch (const std::system_error&) {
            break;
        }
    }
    readSome();
    for (std::thread& helper : helpers)
        helper.join();
    return values;
}
