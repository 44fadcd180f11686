#include "platform/files/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
