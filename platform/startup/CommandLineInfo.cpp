#include "platform/startup/CommandLineInfo.h"

#include "platform/startup/CommandLineAddresses.h"

void CCommandLineInfo::Parse(const QStringList& arguments)
{
    for (const QString& strArg : arguments) {
        // Only "-" starts a switch: on this system "/" starts an absolute path.
        const bool bFlag = strArg.size() > 1 && strArg.startsWith(QLatin1Char('-'));
        if (bFlag && !m_bExpectPrinter)
            ParseFlag(strArg.mid(1));
        else
            ParseParam(strArg);
    }
    if (m_nShellCommand == FileNew && !m_strFileName.isEmpty())
        m_nShellCommand = FileOpen;
}

void CCommandLineInfo::ParseFlag(const QString& strFlag)
{
    if (strFlag.compare(QLatin1String("Embedding"), Qt::CaseInsensitive) == 0) {
        m_bRunEmbedded = true;
        m_nShellCommand = FileNothing;
    } else if (strFlag.compare(QLatin1String("Automation"), Qt::CaseInsensitive) == 0) {
        m_bRunAutomated = true;
        m_nShellCommand = FileNothing;
    } else if (strFlag.compare(QLatin1String("Unregister"), Qt::CaseInsensitive) == 0
               || strFlag.compare(QLatin1String("Unregserver"), Qt::CaseInsensitive) == 0) {
        m_nShellCommand = AppUnregister;
    } else if (strFlag.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0) {
        m_nShellCommand = FilePrintTo;
        m_bExpectPrinter = true;
    } else if (strFlag.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0) {
        m_nShellCommand = FilePrint;
    } else if (strFlag.compare(QLatin1String("dde"), Qt::CaseInsensitive) == 0) {
        m_nShellCommand = FileDDE;
    }
}

void CCommandLineInfo::ParseParam(const QString& strParam)
{
    const bool bPrinterName = m_bExpectPrinter && !m_strFileName.isEmpty();
    if (!bPrinterName && IsCommandLineAddress(strParam)) {
        m_astrAddresses.append(strParam);
    } else if (m_strFileName.isEmpty()) {
        m_strFileName = strParam;
    } else if (m_bExpectPrinter && m_strPrinterName.isEmpty()) {
        m_strPrinterName = strParam;
        m_bExpectPrinter = false;
    }
}
