// The main window as the program builds it, in a home of its own: the store, the
// configuration and data folders in a temporary folder, the one document type in place
// (with views that skip the web engine: these tests are about the frame), and the debug
// trace caught line by line.
#pragma once

#include <QMdiArea>
#include <QStringList>
#include <QtTest>

#include "app/ChildFrm.h"
#include "app/Lumo.h"
#include "app/LumoDoc.h"
#include "frame/MainFrm.h"
#include "platform/framework/DocTemplate.h"
#include "text/FaultInjection.h"
#include "registry/RegistryKey.h"
#include "support/TestHome.h"
#include "support/TraceCatcher.h"
#include "widgets/tabs_enginelessview.h"

class FrameFixture {
public:
    FrameFixture()
    {
        theApp.AddDocTemplate(CMultiDocTemplate::Create<CLumoDoc, CChildFrame, CEnginelessView>(IDR_LUMOTYPE));
    }
    ~FrameFixture()
    {
        CFaultInjection::Clear();
        theApp.ExitInstance();
    }

    // The main window loaded as start-up loads it; null when loading fails.
    CMainFrame* Load()
    {
        return theApp.CreateMainFrame();
    }

    static int WindowCount(CMainFrame* pFrame)
    {
        return int(pFrame->MDIClient()->subWindowList().size());
    }

    // Stores string values under a key of the current user, as another program left them.
    static bool WriteValues(const char* pszKey, const QList<QPair<QByteArray, QByteArray>>& values)
    {
        if (!CRegistryKey::CreateKey(HKEY_CURRENT_USER, pszKey, ""))
            return false;
        CRegistryKey key;
        if (!key.Open(HKEY_CURRENT_USER, pszKey))
            return false;
        for (const auto& value : values) {
            if (!key.WriteString(value.first.constData(), value.second.constData()))
                return false;
        }
        return true;
    }

    TestHome m_home;
};

constexpr const char* kTypedURLsKey = "Software\\Microsoft\\Internet Explorer\\TypedURLs";
constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
