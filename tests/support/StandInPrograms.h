// Real programs standing in for the desktop's opener and the registered browser: shell
// scripts in a temporary folder that is all of PATH while this object lives. Each one
// records the arguments it was given, so a test sees what would have been opened.
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

class StandInPrograms {
public:
    // Records its arguments, NUL-separated, in "<itself>.args" and ends at once. Complete
    // lists only: the finished record is put in place in one step.
    static constexpr const char* kRecordingScript =
        "#!/bin/sh\n"
        "out=\"$0.args\"\n"
        ": > \"$out.part\"\n"
        "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
        "exec 0<&- 1>&- 2>&-\n"
        "/bin/mv -f \"$out.part\" \"$out\"\n";

    StandInPrograms() : m_savedPath(qgetenv("PATH")) { qputenv("PATH", m_bin.path().toUtf8()); }
    ~StandInPrograms() { qputenv("PATH", m_savedPath); }

    // A program that records its arguments and ends at once.
    void Install(const QString& strName)
    {
        QFile script(FilePath(strName));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(kRecordingScript);
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    // The desktop's opener, as most desktops have it.
    void InstallOpener() { Install(QStringLiteral("xdg-open")); }
    // An opener that records its arguments and then fails with nStatus, as xdg-open
    // does (3: no program for it, 4: the program failed).
    void InstallFailingOpener(int nStatus)
    {
        QFile script(FilePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QByteArray(kRecordingScript) + "exit " + QByteArray::number(nStatus) + "\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    QString FilePath(const QString& strName) const { return m_bin.filePath(strName); }
    bool Ran(const QString& strName) const { return QFile::exists(FilePath(strName) + QStringLiteral(".args")); }
    // The arguments strName was given; "<not run>" until it has run.
    QStringList Recorded(const QString& strName) const { return RecordedBy(FilePath(strName)); }
    // The arguments that the recording script at strProgram was given.
    static QStringList RecordedBy(const QString& strProgram)
    {
        QFile record(strProgram + QStringLiteral(".args"));
        if (!record.open(QIODevice::ReadOnly))
            return {QStringLiteral("<not run>")};
        QStringList arguments;
        const QList<QByteArray> parts = record.readAll().split('\0');
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            arguments << QString::fromUtf8(parts.at(i));
        return arguments;
    }

private:
    QTemporaryDir m_bin;
    QByteArray m_savedPath;
};
