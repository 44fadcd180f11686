// Must not compile: the platform sits below the browser layer and cannot see its headers.
#include "browser/BrowserSettings.h"
