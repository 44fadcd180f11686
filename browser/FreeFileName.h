// The name a download takes in a folder without asking: the proposed name when nothing
// has it, else the first of "name (1).ext", "name (2).ext" ... that is free, so no file
// is ever replaced unasked.
#pragma once

#include <QString>
#include <functional>

QString FreeFileName(const QString& strFolder, const QString& strName, const std::function<bool(const QString&)>& isTaken);
