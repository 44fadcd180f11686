// Where each root's file lives: $XDG_CONFIG_HOME/lumo/<root>.reg, with XDG_CONFIG_HOME
// falling back to ~/.config as the base directory rules say. The environment is read
// on every call, so a process (or a test) that changes it is followed at once.
#pragma once

#include <QString>

enum class RegistryRoot { ClassesRoot, CurrentUser };

class CRegistryLocation {
public:
    static QString RootName(RegistryRoot root);
    static QString ConfigFolder();
    static QString StoreFolder();
    static QString RootFilePath(RegistryRoot root);
};
