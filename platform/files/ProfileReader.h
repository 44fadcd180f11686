// One value of many profile files, read on a few threads while the caller goes on
// finding more of them: a tree of thousands of shortcuts is mostly the cost of opening
// files, and those can be opened while the folders are still being listed.
#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "text/WinTypes.h"

class CProfileReader {
public:
    // Each file gives the value of key in section as GetPrivateProfileString does, with
    // strDefault for a file that cannot be read.
    CProfileReader(QString strSection, QString strKey, QString strDefault, DWORD nSize);
    // Waits for the files handed in, as Finish does.
    ~CProfileReader();
    CProfileReader(const CProfileReader&) = delete;
    CProfileReader& operator=(const CProfileReader&) = delete;

    // Hands in one more file; returns its position in what Finish gives.
    size_t Add(QByteArray path);
    // Every file's value in the order handed in, once all have been read. Only once.
    std::vector<QString> Finish();

private:
    void StartHelpers();
    // Reads files until none is left, or, while more may come, until told to stop.
    void ReadFiles(bool bUntilClosed);

    const QString m_strSection;
    const QString m_strKey;
    const QString m_strDefault;
    const DWORD m_nSize;
    std::mutex m_mutex;
    std::condition_variable m_more;
    // A deque keeps every element where it is while more are added, so a thread writes
    // its file's value in place without holding the lock.
    std::deque<QByteArray> m_paths;
    std::deque<QString> m_values;
    size_t m_nNext = 0;
    bool m_bClosed = false;
    std::vector<std::thread> m_helpers;
};

// The same value of many files at once, in the order of paths.
std::vector<QString> GetPrivateProfileStrings(QStringView section, QStringView key, const QString& strDefault,
                                              DWORD nSize, const std::vector<QByteArray>& paths);
