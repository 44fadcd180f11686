// Collects the lines of the debug trace while it lives.
#pragma once

#include <QLoggingCategory>
#include <QStringList>

class TraceCatcher {
public:
    TraceCatcher()
    {
        Lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("lumo.trace=true"));
        m_previous = qInstallMessageHandler(&TraceCatcher::Handle);
    }
    ~TraceCatcher() { qInstallMessageHandler(m_previous); }

    QStringList lines() const { return Lines(); }

private:
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }
    static void Handle(QtMsgType, const QMessageLogContext& context, const QString& strText)
    {
        if (context.category && qstrcmp(context.category, "lumo.trace") == 0)
            Lines().append(strText);
    }

    QtMessageHandler m_previous = nullptr;
};
