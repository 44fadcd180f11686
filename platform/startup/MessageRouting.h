// The terminal of a normal run stays quiet: what the toolkit and the web engine say in
// passing goes to Lumo's own logging categories, which are off unless QT_LOGGING_RULES
// turns them on ("lumo.qt=true", "lumo.engine=true", "lumo.*=true"). Critical and fatal
// messages always print, and a fatal one is preceded by the last warnings kept back.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcToolkit)
Q_DECLARE_LOGGING_CATEGORY(lcEngine)

// The category a message of category pszCategory and type nType is written under: its own
// for Lumo's categories and for real errors, else lumo.engine (the web engine and its
// pages' consoles) or lumo.qt (the rest).
const char* RoutedCategory(QtMsgType nType, const char* pszCategory);

// Before the application object, so that what it says while starting is routed too.
void RouteToolkitMessages();
