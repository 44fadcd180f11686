// The string table: every user-visible text that is looked up by number.
#pragma once

#include <QString>

#include "res/Resource.h"

// Finds string nID; false when the table has no such entry (the separators' number 0,
// for one), leaving rString untouched.
bool LoadResourceString(UINT nID, QString& rString);

// String nID, or an empty text when the table has none.
QString ResourceString(UINT nID);

// The part of a command string before its first "\n": the status-bar prompt.
QString CommandPrompt(const QString& strCommand);

// The part after the first "\n", or an empty text when there is none: the tooltip and
// the toolbar label.
QString CommandTip(const QString& strCommand);

// Line nLine (from 0) of string nID, for texts that belong together and are kept as one
// entry a line each; empty when there is no such line.
QString ResourceStringLine(UINT nID, int nLine);
