#include "platform/startup/MessageRouting.h"

#include <QList>
#include <cstring>
#include <utility>

Q_LOGGING_CATEGORY(lcToolkit, "lumo.qt", QtCriticalMsg)
Q_LOGGING_CATEGORY(lcEngine, "lumo.engine", QtCriticalMsg)

namespace {
QtMessageHandler g_pfnPrevious = nullptr;

// The last messages kept off the terminal: a fatal error prints them first, since what
// led to it (the display that cannot be reached, the plugin that did not load) was said
// as a warning.
struct HeldMessage {
    QtMsgType nType;
    QByteArray category;
    QString strText;
};
constexpr qsizetype kHeldMessages = 8;
QList<HeldMessage>& HeldMessages()
{
    static QList<HeldMessage> messages;
    return messages;
}

void Hold(QtMsgType nType, const char* pszCategory, const QString& strText)
{
    QList<HeldMessage>& messages = HeldMessages();
    if (messages.size() == kHeldMessages)
        messages.removeFirst();
    messages.append({nType, QByteArray(pszCategory), strText});
}

void PrintHeld(const QMessageLogContext& context)
{
    const QList<HeldMessage> messages = std::exchange(HeldMessages(), {});
    for (const HeldMessage& message : messages) {
        const QMessageLogContext held(context.file, context.line, context.function, message.category.constData());
        g_pfnPrevious(message.nType == QtFatalMsg ? QtCriticalMsg : message.nType, held, message.strText);
    }
}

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
        if (nType == QtFatalMsg)
            PrintHeld(context);
        g_pfnPrevious(nType, context, strMessage);
        return;
    }
    if (!CategoryNamed(pszRouted).isEnabled(nType)) {
        if (nType == QtWarningMsg)
            Hold(nType, pszCategory, strMessage);
        return;
    }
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
