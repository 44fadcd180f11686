#include "registry/RegistryLocation.h"

#include "text/XdgFolders.h"

QString CRegistryLocation::RootName(RegistryRoot root)
{
    return root == RegistryRoot::ClassesRoot ? QStringLiteral("HKEY_CLASSES_ROOT")
                                             : QStringLiteral("HKEY_CURRENT_USER");
}

QString CRegistryLocation::ConfigFolder()
{
    return XdgConfigHome();
}

QString CRegistryLocation::StoreFolder()
{
    return ConfigFolder() + QStringLiteral("/lumo");
}

QString CRegistryLocation::RootFilePath(RegistryRoot root)
{
    return StoreFolder() + QLatin1Char('/') + RootName(root) + QStringLiteral(".reg");
}
