// The application object: start-up, the one document type, automation.
#pragma once

#include "platform/automation/TemplateServer.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/WindowStyle.h"

class CMainFrame;

class CLumoApp : public CWinApp {
public:
    CLumoApp();
    ~CLumoApp() override;

    bool InitInstance() override;
    int ExitInstance() override;
    // The pending address, then New: the road every browser window takes.
    void OpenAddressWindow(const QString& strAddress) override;

    // The main window as start-up makes it: loaded with kMainFrameStyle from the main
    // resources, and the application's main window from then on; null when loading fails.
    CMainFrame* CreateMainFrame();
    // The style the main window is loaded with: an overlapped window whose caption
    // carries the active document's title.
    static constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;

    // The document type's identity for automation clients.
    static constexpr const char* kClassId = "{5C1E7A42-93B8-4D6F-A0E2-7B4C19D3F8A6}";

    CTemplateServer m_server;

private:
    bool InitPlatformLayers();
    // The history of visits, kept for the days the settings say, before any window
    // loads a page.
    void StartHistory();
    void OnHelpAbout();
    void OnToolsOptions();
};

extern CLumoApp theApp;
