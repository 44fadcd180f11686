// The XDG base directories as their rules say: an absolute value of the variable, else
// the default below HOME. A relative value is to be ignored, and Qt's own locations do
// not ignore it everywhere.
#pragma once

#include <QString>

// $pszVariable when it is absolute, else HOME followed by pszBelowHome.
QString XdgHomeFolder(const char* pszVariable, const char* pszBelowHome);
QString XdgConfigHome();
QString XdgDataHome();
QString XdgCacheHome();

// Before anything reads them (Qt, the web engine, the programs Lumo starts): single
// folders with a relative value are unset, relative entries of the folder lists dropped.
void IgnoreRelativeXdgValues();
