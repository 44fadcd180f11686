// What the command line asks the program to do at start-up.
#pragma once

#include <QString>
#include <QStringList>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing };

    // Reads the arguments after the program's name: "-Embedding", "-Automation",
    // "-Unregister", "-p" and "-pt" for printing, "-dde"; the first other
    // argument is the file to open. Web addresses are gathered apart: each opens a window
    // of its own.
    void Parse(const QStringList& arguments);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QStringList m_astrAddresses;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;

private:
    void ParseFlag(const QString& strFlag);
    void ParseParam(const QString& strParam);
    bool m_bExpectPrinter = false;
};
