#include "platform/startup/MessageRouting.h"

#include <cstring>

Q_LOGGING_CATEGORY(lcToolkit, "lumo.qt", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcEngine, "lumo.engine", QtCriticalMsg)

namespace {
QtMessageHandler g_pfnPrevious = nullptr;

bool StartsWith(const char* pszText, const char* pszPrefix)
{
    return std::strncmp(pszText, pszPrefix, std::strlen(pszPrefix)) == 0;
}

const QLoggingCategory& CategoryNamed(const char* pszName)
{
    return std::strcmp(pszName, lcEngine().categoryName()) == 0 ? lcEngine() : lcToolkit();
}

void RouteMessage(QtMsgType nType, const QMessageLogContext& context, const QString& strMessage)
{
    const char* pszCategory = context.category ? context.category : "default";
    const char* pszRouted = RoutedCategory(nType, pszCategory);
    if (pszRouted == pszCategory) {
        g_pfnPrevious(nType, context, strMessage);
        return;
    }
    if (!CategoryNamed(pszRouted).isEnabled(nType))
        return;
    const QMessageLogContext routed(context.file, context.line, context.function, pszRouted);
    // The original category stays in the line, so a developer who turns them on can
    // tell the sources apart.
    g_pfnPrevious(nType, routed, QString::fromLatin1(pszCategory) + QStringLiteral(": ") + strMessage);
}
}  // namespace

const char* RoutedCategory(QtMsgType nType, const char* pszCategory)
{
    if (nType == QtCriticalMsg || nType == QtFatalMsg || StartsWith(pszCategory, "lumo."))
        return pszCategory;
    if (StartsWith(pszCategory, "qt.webengine") || std::strcmp(pszCategory, "js") == 0
        || StartsWith(pszCategory, "js."))
        return lcEngine().categoryName();
    return lcToolkit().categoryName();
}

void RouteToolkitMessages()
{
    if (!g_pfnPrevious)
        g_pfnPrevious = qInstallMessageHandler(RouteMessage);
}
