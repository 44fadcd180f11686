#include "platform/files/ProfileReader.h"

#include <algorithm>
#include <system_error>

#include "platform/files/ProfileFile.h"

namespace {

// Helpers start once this many files are waiting: for fewer, starting threads would
// cost more than it saves, and the calling thread reads them in Finish.
constexpr size_t kFilesBeforeHelpers = 256;
constexpr unsigned kMostThreads = 8;
// Files taken at a time by a thread, so that the threads seldom meet at the lock.
constexpr size_t kFilesPerTake = 32;

}  // namespace

CProfileReader::CProfileReader(QString strSection, QString strKey, QString strDefault, DWORD nSize)
    : m_strSection(std::move(strSection)), m_strKey(std::move(strKey)), m_strDefault(std::move(strDefault)),
      m_nSize(nSize)
{
}

CProfileReader::~CProfileReader()
{
    Finish();
}

size_t CProfileReader::Add(QByteArray path)
{
    size_t nFile = 0;
    bool bStart = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        nFile = m_paths.size();
        m_paths.push_back(std::move(path));
        m_values.emplace_back();
        bStart = m_helpers.empty() && !m_bClosed && m_paths.size() - m_nNext >= kFilesBeforeHelpers;
    }
    if (bStart)
        StartHelpers();
    else if (!m_helpers.empty() && (nFile + 1) % kFilesPerTake == 0)
        m_more.notify_one();
    return nFile;
}

void CProfileReader::StartHelpers()
{
    const unsigned nCores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread lists folders meanwhile, and reads along in Finish.
    const unsigned nHelpers = std::min(kMostThreads, nCores) - 1;
    for (unsigned n = 0; n < std::max(1u, nHelpers); ++n) {
        // Without a thread to spare, the calling thread reads what is left itself.
        try {
            m_helpers.emplace_back([this] { ReadFiles(true); });
        } catch (const std::system_error&) {
            break;
        }
    }
}

// Elements of a deque stay in place as it grows, but finding one reads the bookkeeping
// that Add changes: a take's elements are found under the lock, then read and written
// outside it.
void CProfileReader::ReadFiles(bool bUntilClosed)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        if (bUntilClosed)
            m_more.wait(lock, [this] { return m_nNext < m_paths.size() || m_bClosed; });
        if (m_nNext >= m_paths.size())
            return;
        const QByteArray* apPaths[kFilesPerTake];
        QString* apValues[kFilesPerTake];
        size_t nTaken = 0;
        for (; nTaken < kFilesPerTake && m_nNext < m_paths.size(); ++nTaken, ++m_nNext) {
            apPaths[nTaken] = &m_paths[m_nNext];
            apValues[nTaken] = &m_values[m_nNext];
        }
        lock.unlock();
        for (size_t i = 0; i < nTaken; ++i)
            GetPrivateProfileString(m_strSection, m_strKey, m_strDefault, apValues[i], m_nSize, *apPaths[i]);
        lock.lock();
    }
}

std::vector<QString> CProfileReader::Finish()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bClosed)
            return {};
        m_bClosed = true;
    }
    m_more.notify_all();
    ReadFiles(false);
    for (std::thread& helper : m_helpers)
        helper.join();
    m_helpers.clear();
    const std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<QString>(std::make_move_iterator(m_values.begin()), std::make_move_iterator(m_values.end()));
}

std::vector<QString> GetPrivateProfileStrings(QStringView section, QStringView key, const QString& strDefault,
                                              DWORD nSize, const std::vector<QByteArray>& paths)
{
    CProfileReader reader(section.toString(), key.toString(), strDefault, nSize);
    for (const QByteArray& path : paths)
        reader.Add(path);
    return reader.Finish();
}
