// What an HKEY points to: a root and the path of a key below it. The store hands these
// out and checks every handle it is given against the ones it handed out.
#pragma once

#include <QStringList>

#include "registry/RegistryLocation.h"

struct RegistryHandle {
    RegistryRoot root;
    QStringList path;  // empty for the root itself
};
