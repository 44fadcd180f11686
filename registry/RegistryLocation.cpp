#include "registry/RegistryLocation.h"

#include <QDir>

QString CRegistryLocation::RootName(RegistryRoot root)
{
    return root == RegistryRoot::ClassesRoot ? QStringLiteral("HKEY_CLASSES_ROOT")
                                             : QStringLiteral("HKEY_CURRENT_USER");
}

// A relative or empty XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
QString CRegistryLocation::ConfigFolder()
{
    const QString strConfig = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!strConfig.isEmpty() && QDir::isAbsolutePath(strConfig))
        return QDir::cleanPath(strConfig);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config"));
}

QString CRegistryLocation::StoreFolder()
{
    return ConfigFolder() + QStringLiteral("/lumo");
}

QString CRegistryLocation::RootFilePath(RegistryRoot root)
{
    return StoreFolder() + QLatin1Char('/') + RootName(root) + QStringLiteral(".reg");
}
