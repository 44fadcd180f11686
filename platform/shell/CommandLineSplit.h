// Splits a stored command line into the program and its arguments, so that it can be
// started without a shell. The rules are the ones command lines are usually written in:
// blanks and tabs separate words; double quotes group a word and may hold blanks, and
// inside them a backslash makes the next '"' or '\' literal; single quotes group a word
// literally; outside quotes a backslash makes the next character literal. Nothing is
// expanded: no variables, no globs, no command substitution.
#pragma once

#include <QString>
#include <QStringList>

// False, with *pWords untouched, when a quote is left open or the line ends in a lone
// backslash: such a command is malformed and must not be guessed at.
bool SplitCommandLine(const QString& strCommand, QStringList* pWords);
