// The start of the process, in the one order that the program, its benchmark driver and
// its tests share, so that none of them runs in a setting the program never has.
#pragma once

#include <QApplication>
#include <memory>

// The engine's flags (which must be set before the application object exists), the
// interface's locale, the application object itself, Qt's and the engine's own texts in
// that language, and the names the desktop knows the program by. argc must outlive the
// application object.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);
