// The real main window with the real document type and engine, for end-to-end tests of
// browser windows: one main frame for the whole test program, windows opened through
// the program's own road (pending address, then New).
#pragma once

#include <QApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <memory>

#include "app/ChildFrm.h"
#include "app/Lumo.h"
#include "app/LumoDoc.h"
#include "frame/MainFrm.h"
#include "platform/framework/CommandManager.h"
#include "platform/framework/DocTemplate.h"
#include "tabs/ViewManager.h"
#include "tabs/WindowTabCtrl.h"
#include "view/LumoView.h"

struct E2eLumoFixture {
    // What a page load may take on a loaded two-core machine: a wait for anything that
    // needs one, from the network to the page's first script, has this bound.
    static constexpr int kLoadMs = 20000;

    QTemporaryDir home;
    CMainFrame* pFrame = nullptr;

    // Everything the engine and the store keep goes below a fresh folder; the engine's
    // profile is made once per process, so this runs before any page exists.
    bool Start()
    {
        if (!home.isValid())
            return false;
        for (const char* pszName : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(pszName, home.filePath(QString::fromLatin1(pszName)).toLocal8Bit());
        theApp.SetRegistryKey("Local AppWizard-Generated Applications");
        theApp.AddDocTemplate(CMultiDocTemplate::Create<CLumoDoc, CChildFrame, CLumoView>(IDR_LUMOTYPE));
        pFrame = theApp.CreateMainFrame();
        if (!pFrame)
            return false;
        if (!theWindowTabCtrl.HasWindow())
            return false;
        pFrame->resize(1200, 900);
        pFrame->show();
        return QTest::qWaitForWindowExposed(pFrame);
    }

    void Stop()
    {
        theApp.ExitInstance();
        pFrame = nullptr;
    }

    QList<CLumoView*> Views() const { return theViewManager.m_apViews; }

    // A new browser window by the road every window takes; null when none came.
    CLumoView* Open(const QString& strAddress, bool bWaitForLoad = true)
    {
        const int nBefore = theViewManager.GetCount();
        pFrame->OpenWindowAt(strAddress, false);
        if (theViewManager.GetCount() != nBefore + 1)
            return nullptr;
        CLumoView* pView = theViewManager.m_apViews.last();
        if (bWaitForLoad && !WaitForLoad(pView))
            return nullptr;
        return pView;
    }

    // The page's load starts asynchronously, so a spy made right after the request
    // still sees its end.
    static bool WaitForLoad(CLumoView* pView, const std::function<void()>& start = {})
    {
        QSignalSpy spy(pView->Browser(), &QWebEngineView::loadFinished);
        if (start)
            start();
        return spy.wait(kLoadMs);
    }

    // The answer may come after the wait gave up, so it lands in state the callback shares.
    static QVariant Js(CLumoView* pView, const QString& strScript)
    {
        struct Answer {
            QVariant value;
            bool bDone = false;
        };
        const auto pAnswer = std::make_shared<Answer>();
        pView->Browser()->page()->runJavaScript(strScript, [pAnswer](const QVariant& value) {
            pAnswer->value = value;
            pAnswer->bDone = true;
        });
        if (!QTest::qWaitFor([&] { return pAnswer->bDone; }, 10000))
            return QVariant();
        return pAnswer->value;
    }

    // A real click in the middle of element strId: navigations and windows that only a
    // user's gesture allows then behave as for a user.
    // A page takes input once its first frame is on the screen: the newer engine drops a
    // click or key that comes before (the older one kept it), and on a loaded machine the
    // load can end well before that paint. So input to a page waits for the paint.
    static bool WaitForFirstPaint(CLumoView* pView)
    {
        return QTest::qWaitFor([pView] {
            return Js(pView, QStringLiteral("performance.getEntriesByType('paint').length")).toInt() > 0;
        }, 20000);
    }

    // The other end-to-end programs share the display and may take the keyboard; keys
    // reach a window's own keys only while it is the active window, so this asks again
    // until it is.
    static bool Activate(QWidget* pWindow)
    {
        return QTest::qWaitFor([pWindow] {
            if (!pWindow->isActiveWindow())
                pWindow->activateWindow();
            return pWindow->isActiveWindow();
        }, 30000);
    }

    static bool Click(CLumoView* pView, const QString& strId)
    {
        if (!WaitForFirstPaint(pView))
            return false;
        const QVariantList center = Js(pView, QStringLiteral("(function(){ var r = document.getElementById('%1')"
                                                             ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
                                                  .arg(strId))
                                        .toList();
        QWidget* pTarget = pView->Browser()->focusProxy();
        if (center.size() != 2 || !pTarget)
            return false;
        QTest::mouseClick(pTarget, Qt::LeftButton, {}, QPoint(center.at(0).toInt(), center.at(1).toInt()));
        return true;
    }

    static QStringList TabTexts()
    {
        QStringList texts;
        for (int i = 0; i < theWindowTabCtrl.GetItemCount(); ++i)
            texts << theWindowTabCtrl.Window()->tabText(i);
        return texts;
    }

    static QString Caption(CLumoView* pView) { return pView->GetParentFrame()->windowTitle(); }

    void CloseAll()
    {
        theApp.CloseAllDocuments();
        QTRY_COMPARE(theViewManager.GetCount(), 0);
    }
};
