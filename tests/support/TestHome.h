// A fresh home for one test: the configuration, data and cache folders point into a
// temporary folder, so no test reads or writes the user's own files.
#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

class TestHome {
public:
    TestHome()
    {
        const QString strRoot = m_dir.path();
        for (const char* pszName : {"config", "data", "cache", "runtime"})
            QDir(strRoot).mkpath(QString::fromLatin1(pszName));
        qputenv("HOME", strRoot.toUtf8());
        qputenv("XDG_CONFIG_HOME", (strRoot + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (strRoot + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CACHE_HOME", (strRoot + QStringLiteral("/cache")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", (strRoot + QStringLiteral("/runtime")).toUtf8());
        QFile::setPermissions(strRoot + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString Path() const { return m_dir.path(); }
    QString ConfigPath(const QString& strName) const { return m_dir.path() + QStringLiteral("/config/") + strName; }
    QString DataPath(const QString& strName) const { return m_dir.path() + QStringLiteral("/data/") + strName; }

private:
    QTemporaryDir m_dir;
};
