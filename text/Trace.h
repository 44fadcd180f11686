// The debug trace: diagnostics for developers, never shown to the user.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTrace)

// Writes one trace line through a printf-style format with one text argument. The
// trailing newline of the fixed lines is the line end of the trace, not part of it.
void AfxTrace(const char* pszFormat, const char* pszText);
