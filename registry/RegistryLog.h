// The store's trace: files that do not parse, and why the store will not write them.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRegistry)
