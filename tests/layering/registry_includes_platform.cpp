// Must not compile: the store sits below the platform and cannot see its headers.
#include "platform/framework/WinApp.h"
