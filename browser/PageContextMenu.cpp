#include "browser/PageContextMenu.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineView>

bool IsPageMenuAction(QWebEnginePage::WebAction action)
{
    switch (action) {
    case QWebEnginePage::OpenLinkInNewTab:
    case QWebEnginePage::OpenLinkInNewBackgroundTab:
    case QWebEnginePage::InspectElement:
        return false;
    default:
        return true;
    }
}

QMenu* CreatePageContextMenu(QWebEngineView* pBrowser)
{
    QMenu* pMenu = pBrowser->createStandardContextMenu();
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    QWebEnginePage* pPage = pBrowser->page();
    for (int n = 0; n < QWebEnginePage::WebActionCount; ++n) {
        const auto action = QWebEnginePage::WebAction(n);
        if (!IsPageMenuAction(action))
            pMenu->removeAction(pPage->action(action));
    }
    // A separator left at either end, or doubled, by a removed item.
    const QList<QAction*> actions = pMenu->actions();
    QAction* pPrevious = nullptr;
    for (QAction* pAction : actions) {
        if (pAction->isSeparator() && (!pPrevious || pPrevious->isSeparator()))
            pMenu->removeAction(pAction);
        else
            pPrevious = pAction;
    }
    if (pPrevious && pPrevious->isSeparator())
        pMenu->removeAction(pPrevious);
    return pMenu;
}

void UsePageContextMenu(QWebEngineView* pBrowser, std::function<void(QMenu*)> addItems)
{
    pBrowser->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(pBrowser, &QWidget::customContextMenuRequested, pBrowser, [pBrowser, addItems](const QPoint& pos) {
        QMenu* pMenu = CreatePageContextMenu(pBrowser);
        if (addItems) {
            pMenu->addSeparator();
            addItems(pMenu);
        }
        pMenu->popup(pBrowser->mapToGlobal(pos));
    });
}
