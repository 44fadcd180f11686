#include "platform/startup/CommandLineOptions.h"

#include <cstdio>

#include "res/StringTable.h"

namespace {
const QString kEngineArguments = QStringLiteral("--webEngineArgs");

// The program's own switches, taken with a single dash in any case.
bool IsProgramSwitch(const QString& strFlag)
{
    static const QStringList switches = {QStringLiteral("Embedding"), QStringLiteral("Automation"),
                                         QStringLiteral("Unregister"), QStringLiteral("Unregserver"),
                                         QStringLiteral("p"), QStringLiteral("pt"), QStringLiteral("dde")};
    return switches.contains(strFlag, Qt::CaseInsensitive);
}

// The toolkit's own options (its application object and the X11 platform), with one
// dash or two, followed by their value as the next argument or after '='.
enum class ToolkitOption { None, Plain, WithValue };

ToolkitOption ToolkitOptionOf(const QString& strArg)
{
    static const QStringList plain = {QStringLiteral("reverse"), QStringLiteral("nograb"), QStringLiteral("dograb"),
                                      QStringLiteral("sync"), QStringLiteral("widgetcount"),
                                      QStringLiteral("testability")};
    static const QStringList withValue = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("session"), QStringLiteral("display"),
        QStringLiteral("geometry"), QStringLiteral("name"), QStringLiteral("style"), QStringLiteral("stylesheet"),
        QStringLiteral("qmljsdebugger")};
    QString strName = strArg.mid(strArg.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype nEquals = strName.indexOf(QLatin1Char('='));
    if (nEquals >= 0)
        return withValue.contains(strName.left(nEquals)) ? ToolkitOption::Plain : ToolkitOption::None;
    if (plain.contains(strName))
        return ToolkitOption::Plain;
    return withValue.contains(strName) ? ToolkitOption::WithValue : ToolkitOption::None;
}

void Print(FILE* pStream, const QString& strText)
{
    const QByteArray text = strText.toLocal8Bit();
    std::fwrite(text.constData(), 1, size_t(text.size()), pStream);
    if (!text.endsWith('\n'))
        std::fputc('\n', pStream);
}
}  // namespace

CommandLineOptionCheck CheckCommandLineOptions(const QStringList& arguments)
{
    const QStringList own = ProgramArguments(arguments);
    CommandLineOptionCheck check;
    for (qsizetype i = 0; i < own.size(); ++i) {
        const QString& strArg = own.at(i);
        if (strArg == QLatin1String("--help") || strArg == QLatin1String("-h") || strArg == QLatin1String("-help"))
            return {CommandLineOptionCheck::Help, QString()};
        if (strArg == QLatin1String("--version") || strArg == QLatin1String("-version"))
            return {CommandLineOptionCheck::Version, QString()};
        // Only "-" starts a switch, and a lone "-" is a name.
        if (strArg.size() < 2 || !strArg.startsWith(QLatin1Char('-')) || check.answer != CommandLineOptionCheck::Run)
            continue;
        if (!strArg.startsWith(QLatin1String("--")) && IsProgramSwitch(strArg.mid(1)))
            continue;
        switch (ToolkitOptionOf(strArg)) {
        case ToolkitOption::WithValue:
            ++i;
            continue;
        case ToolkitOption::Plain:
            continue;
        case ToolkitOption::None:
            check = {CommandLineOptionCheck::UnknownOption, strArg};
            break;
        }
    }
    return check;
}

QStringList ProgramArguments(const QStringList& arguments)
{
    const qsizetype nEngine = arguments.indexOf(kEngineArguments);
    return nEngine < 0 ? arguments : arguments.mid(0, nEngine);
}

int AnswerCommandLineOptions(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLineOptionCheck check = CheckCommandLineOptions(arguments);
    switch (check.answer) {
    case CommandLineOptionCheck::Run:
        return -1;
    case CommandLineOptionCheck::Help:
        Print(stdout, ResourceString(IDS_USAGE));
        return 0;
    case CommandLineOptionCheck::Version:
        Print(stdout, ResourceString(IDS_VERSION).arg(QStringLiteral(LUMO_VERSION)));
        return 0;
    case CommandLineOptionCheck::UnknownOption:
        Print(stderr, ResourceString(IDS_UNKNOWN_OPTION).arg(check.strOption));
        Print(stderr, ResourceString(IDS_USAGE));
        return 2;
    }
    return -1;
}
