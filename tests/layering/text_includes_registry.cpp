// Must not compile: the text helpers are the bottom layer and see nothing above them.
#include "registry/RegistryTypes.h"
