// The options that are answered before anything starts (help, version) and the check
// that every switch on the command line is one the program or its toolkit knows.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLineOptionCheck {
    enum Answer { Run, Help, Version, UnknownOption };
    Answer answer = Run;
    QString strOption;  // the unknown one
};

// Looks at the arguments after the program's name as the user gave them, before the
// toolkit takes its own options out. Help and version win over everything else; the
// first unknown switch ends the check.
CommandLineOptionCheck CheckCommandLineOptions(const QStringList& arguments);

// The arguments the program itself reads: what follows "--webEngineArgs" belongs to
// the web engine.
QStringList ProgramArguments(const QStringList& arguments);

// Answers help, version and unknown options on the terminal: the exit status when the
// program is to end here, -1 when it is to run.
int AnswerCommandLineOptions(int argc, char** argv);
