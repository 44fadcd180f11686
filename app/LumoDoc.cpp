#include "app/LumoDoc.h"

#include "platform/framework/Archive.h"
#include "platform/framework/WinApp.h"

CLumoDoc::CLumoDoc()
{
    EnableAutomation();
    AfxOleLockApp();
}

CLumoDoc::~CLumoDoc()
{
    AfxOleUnlockApp();
}

bool CLumoDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

// The page lives in the browser, so there is nothing to load or store.
void CLumoDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // nothing to store
    } else {
        // nothing to load
    }
}
