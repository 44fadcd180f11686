#include "platform/startup/CommandLineAddresses.h"

#include <QDir>

bool IsCommandLineAddress(const QString& strArgument)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                        QStringLiteral("ftp")};
    const qsizetype nColon = strArgument.indexOf(QLatin1Char(':'));
    return nColon > 0 && schemes.contains(strArgument.left(nColon), Qt::CaseInsensitive);
}

QStringList ArgumentsForAnotherProcess(const QStringList& arguments, const QString& strWorkingFolder)
{
    QStringList result;
    const QDir folder(strWorkingFolder);
    for (const QString& strArg : arguments) {
        const bool bFlag = strArg.size() > 1 && strArg.startsWith(QLatin1Char('-'));
        if (bFlag || IsCommandLineAddress(strArg) || strArg.isEmpty() || QDir::isAbsolutePath(strArg))
            result.append(strArg);
        else
            result.append(QDir::cleanPath(folder.absoluteFilePath(strArg)));
    }
    return result;
}
