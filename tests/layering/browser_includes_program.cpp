// Must not compile: the browser layer sits below the program and cannot see its headers.
#include "app/Lumo.h"
