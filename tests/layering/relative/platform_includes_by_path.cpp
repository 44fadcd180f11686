// Must fail the include check: a path with ".." walks round the include roots, from a
// platform file up to the program.
#include "../../../app/Lumo.h"
