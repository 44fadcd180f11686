#include "text/XdgFolders.h"

#include <QDir>

#include "text/Trace.h"

QString XdgHomeFolder(const char* pszVariable, const char* pszBelowHome)
{
    const QString strValue = qEnvironmentVariable(pszVariable);
    if (!strValue.isEmpty() && QDir::isAbsolutePath(strValue))
        return QDir::cleanPath(strValue);
    return QDir::homePath() + QLatin1Char('/') + QLatin1String(pszBelowHome);
}

QString XdgConfigHome()
{
    return XdgHomeFolder("XDG_CONFIG_HOME", ".config");
}

QString XdgDataHome()
{
    return XdgHomeFolder("XDG_DATA_HOME", ".local/share");
}

QString XdgCacheHome()
{
    return XdgHomeFolder("XDG_CACHE_HOME", ".cache");
}

void IgnoreRelativeXdgValues()
{
    for (const char* pszName : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString strValue = qEnvironmentVariable(pszName);
        if (qEnvironmentVariableIsSet(pszName) && !QDir::isAbsolutePath(strValue)) {
            AfxTrace("Relative %s ignored\n", pszName);
            qunsetenv(pszName);
        }
    }
    for (const char* pszName : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        if (!qEnvironmentVariableIsSet(pszName))
            continue;
        const QStringList entries = qEnvironmentVariable(pszName).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        QStringList absolute;
        for (const QString& strEntry : entries) {
            if (QDir::isAbsolutePath(strEntry))
                absolute.append(strEntry);
        }
        if (absolute.size() == entries.size())
            continue;
        AfxTrace("Relative entries of %s ignored\n", pszName);
        if (absolute.isEmpty())
            qunsetenv(pszName);
        else
            qputenv(pszName, absolute.join(QLatin1Char(':')).toLocal8Bit());
    }
}
