// Qt's own texts (dialog buttons, the child windows' system menu, the page's context
// menu, the file and print dialogs) in the language of the program's interface.
#pragma once

class QLocale;

// Loads Qt's and the web engine's translations for locale into the application; false
// when none is installed for it, and Qt's texts stay in English.
bool InstallQtTranslations(const QLocale& locale);
