// The whole window with the keyboard alone, on the real program: F6 and Shift+F6 go round
// the address box, the tab strip, the page and the toolbar; along the toolbar every
// enabled button is reached and the drop-down buttons open their menus; in the tab strip
// the arrows go from window to window and Enter goes to the page; Tab past the page's
// last element comes back to the window's controls. Screen readers find names for the
// address box and the find bar's buttons.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"
#include "view/FindBar.h"

namespace {
QByteArray Page(const QByteArray& title, const QByteArray& body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body
        + "</body></html>";
}
}  // namespace

class TstKeyboardReach : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/links.html"),
                     Page("Links", "<a id=\"first\" href=\"#one\">one</a> <a id=\"last\" href=\"#two\">two</a>"));
        m_pFirst = m_fixture.Open(m_server.Url(QStringLiteral("/links.html")));
        m_pSecond = m_fixture.Open(m_server.Url(QStringLiteral("/links.html")));
        QVERIFY(m_pFirst && m_pSecond);
    }
    void cleanupTestCase()
    {
        m_fixture.CloseAll();
        m_fixture.Stop();
    }
    void init()
    {
        QVERIFY(E2eLumoFixture::Activate(m_fixture.pFrame));
    }

    void paneKeysGoRound_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("panes");
        QTest::newRow("F6") << QStringLiteral("F6")
                            << QStringList{"tabs", "page", "toolbar", "address", "tabs"};
        QTest::newRow("Shift+F6") << QStringLiteral("Shift+F6")
                                  << QStringList{"toolbar", "page", "tabs", "address", "toolbar"};
    }
    void paneKeysGoRound()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, panes);
        m_fixture.pFrame->SendCommand(ID_VIEW_FOCUS_ADDRESS);
        QTRY_COMPARE(Pane(), QStringLiteral("address"));
        for (const QString& strPane : std::as_const(panes)) {
            QTest::keySequence(QApplication::focusWidget(), QKeySequence(key));
            QTRY_COMPARE(Pane(), strPane);
        }
    }

    void toolbarButtonsAllReached()
    {
        CToolBar& bar = m_fixture.pFrame->ToolBar();
        QVERIFY(bar.FocusFirstButton());
        QSet<QString> reached;
        QSet<QString> enabled;
        for (int i = 0; i < bar.GetCount(); ++i) {
            if (QToolButton* pButton = bar.GetButton(i); pButton && pButton->isEnabled())
                enabled << pButton->text();
        }
        for (int i = 0; i < bar.GetCount() + 1; ++i) {
            auto* pButton = qobject_cast<QToolButton*>(QApplication::focusWidget());
            QVERIFY(pButton && bar.isAncestorOf(pButton));
            reached << pButton->text();
            QTest::keyClick(pButton, Qt::Key_Right);
        }
        QCOMPARE(reached, enabled);
        QVERIFY(enabled.contains(QStringLiteral("字体")));
        QVERIFY(enabled.contains(QStringLiteral("收藏")));
    }

    void dropDownArrowsOpenByKey_data()
    {
        QTest::addColumn<uint>("command");
        QTest::newRow("字体") << uint(ID_FONT_DROPDOWN);
        QTest::newRow("收藏") << uint(ID_FAVORITES_DROPDOWN);
    }
    void dropDownArrowsOpenByKey()
    {
        QFETCH(uint, command);
        CToolBar& bar = m_fixture.pFrame->ToolBar();
        QToolButton* pButton = bar.GetButton(bar.CommandToIndex(command));
        QVERIFY(pButton);
        pButton->setFocus();
        QTRY_VERIFY(pButton->hasFocus());
        bool bMenuShown = false;
        // The menu runs its own loop; a timer sees it and closes it.
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (QWidget* pPopup = QApplication::activePopupWidget()) {
                bMenuShown = qobject_cast<QMenu*>(pPopup) != nullptr;
                pPopup->close();
            }
        });
        watch.start(20);
        QTest::keyClick(pButton, Qt::Key_Down);
        QTRY_VERIFY(bMenuShown);
    }

    void tabStripByKeys()
    {
        m_fixture.pFrame->MDIActivate(m_pFirst->GetParentFrame());
        QTRY_COMPARE(theWindowTabCtrl.GetCurSel(), 0);
        CTabStripBar* pStrip = theWindowTabCtrl.Window();
        pStrip->setFocus();
        QTRY_VERIFY(pStrip->hasFocus());
        QTest::keyClick(pStrip, Qt::Key_Right);
        QTRY_COMPARE(m_fixture.pFrame->MDIGetActive(), m_pSecond->GetParentFrame());
        QVERIFY(pStrip->hasFocus());
        QTest::keyClick(pStrip, Qt::Key_Return);
        QTRY_COMPARE(Pane(), QStringLiteral("page"));
        QVERIFY(m_pSecond->Browser()->isAncestorOf(QApplication::focusWidget())
                || m_pSecond->Browser() == QApplication::focusWidget());
    }

    // The engine hands the focus back when Tab leaves the page's last link: on to the
    // toolbar, as F6 goes from the page.
    void tabLeavesThePage()
    {
        m_fixture.pFrame->MDIActivate(m_pFirst->GetParentFrame());
        QWidget* pPage = m_pFirst->Browser()->focusProxy();
        pPage->setFocus();
        QTRY_COMPARE(Pane(), QStringLiteral("page"));
        QTRY_VERIFY(E2eLumoFixture::Js(m_pFirst, QStringLiteral("document.getElementById('last').focus();"
                                                               " document.activeElement.id")) == QStringLiteral("last"));
        QTest::keyClick(pPage, Qt::Key_Tab);
        QTRY_COMPARE(Pane(), QStringLiteral("toolbar"));
        // And Shift+Tab before the first goes the other way round.
        pPage->setFocus();
        QTRY_COMPARE(Pane(), QStringLiteral("page"));
        QTRY_VERIFY(E2eLumoFixture::Js(m_pFirst, QStringLiteral("document.getElementById('first').focus();"
                                                               " document.activeElement.id")) == QStringLiteral("first"));
        QTest::keyClick(pPage, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_COMPARE(Pane(), QStringLiteral("tabs"));
    }

    void accessibleNames()
    {
        const auto name = [](QObject* pObject) {
            QAccessibleInterface* pInterface = QAccessible::queryAccessibleInterface(pObject);
            return pInterface ? pInterface->text(QAccessible::Name) : QString();
        };
        QCOMPARE(name(&m_fixture.pFrame->AddressBox()), QStringLiteral("地址"));
        QCOMPARE(name(m_fixture.pFrame->AddressBox().lineEdit()), QStringLiteral("地址"));
        QStringList findButtons;
        for (QToolButton* pButton : m_pFirst->FindBar()->findChildren<QToolButton*>())
            findButtons << name(pButton);
        findButtons.sort();
        QCOMPARE(findButtons, (QStringList{"上一个", "下一个", "关闭"}));
        QCOMPARE(name(m_pFirst->FindBar()->Field()), QStringLiteral("查找"));
    }

private:
    QString Pane() const
    {
        const QWidget* pFocus = QApplication::focusWidget();
        const auto in = [pFocus](const QWidget* pPart) { return pPart && pFocus && (pPart == pFocus || pPart->isAncestorOf(pFocus)); };
        if (in(&m_fixture.pFrame->AddressBox()))
            return QStringLiteral("address");
        if (in(theWindowTabCtrl.Window()))
            return QStringLiteral("tabs");
        if (in(&m_fixture.pFrame->ToolBar()))
            return QStringLiteral("toolbar");
        CMDIChildWnd* pActive = m_fixture.pFrame->MDIGetActive();
        auto* pView = pActive ? dynamic_cast<CLumoView*>(pActive->GetActiveView()) : nullptr;
        if (pView && in(pView->Browser()))
            return QStringLiteral("page");
        return pFocus ? QString::fromLatin1(pFocus->metaObject()->className()) + QLatin1Char(' ') + pFocus->objectName()
                      : QStringLiteral("none");
    }

    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
    CLumoView* m_pFirst = nullptr;
    CLumoView* m_pSecond = nullptr;
};

LUMO_TEST_MAIN(TstKeyboardReach)
#include "tst_keyboardreach.moc"
