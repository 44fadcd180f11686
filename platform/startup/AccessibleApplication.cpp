#include "platform/startup/AccessibleApplication.h"

#include <QGuiApplication>
#include <QQuickRenderControl>
#include <QQuickWindow>
#include <QWindow>

namespace {
QAccessibleInterface* ApplicationInterface(const QString& strClassName, QObject* pObject)
{
    Q_UNUSED(strClassName);
    if (pObject && pObject == QCoreApplication::instance())
        return new CAccessibleApplication;
    return nullptr;
}
}  // namespace

void CAccessibleApplication::Install()
{
    QAccessible::installFactory(ApplicationInterface);
}

// A Qt Quick window that renders for a widget has no window of the platform's, or draws
// into the widget's window.
bool CAccessibleApplication::IsOffscreen(QWindow* pWindow)
{
    auto* pQuick = qobject_cast<QQuickWindow*>(pWindow);
    return pQuick && (!pQuick->handle() || QQuickRenderControl::renderWindowFor(pQuick));
}

// The top-level windows as the toolkit lists them (popups and the desktop are not the
// program's windows), less the offscreen ones.
QObjectList CAccessibleApplication::Windows()
{
    QObjectList windows;
    const QWindowList all = QGuiApplication::topLevelWindows();
    for (QWindow* pWindow : all) {
        if (pWindow->type() == Qt::Popup || pWindow->type() == Qt::Desktop || IsOffscreen(pWindow))
            continue;
        if (QAccessibleInterface* pRoot = pWindow->accessibleRoot(); pRoot && pRoot->object())
            windows << pRoot->object();
    }
    return windows;
}

int CAccessibleApplication::childCount() const
{
    return int(Windows().size());
}

int CAccessibleApplication::indexOfChild(const QAccessibleInterface* pChild) const
{
    return pChild ? int(Windows().indexOf(pChild->object())) : -1;
}

QAccessibleInterface* CAccessibleApplication::child(int nIndex) const
{
    const QObjectList windows = Windows();
    if (nIndex < 0 || nIndex >= windows.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(windows.at(nIndex));
}
