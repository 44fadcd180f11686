// Must not compile: the platform sits below the program and cannot see its headers.
#include "app/Lumo.h"
