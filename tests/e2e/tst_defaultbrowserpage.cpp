// The default-browser page against the desktop's real tool (xdg-settings) in a private
// configuration: it tells whether Lumo is the default, makes it so, and says why when the
// desktop cannot.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "app/OptionsDefaultBrowserPage.h"
#include "support/LumoTestMain.h"
#include "support/TestHome.h"

class TstDefaultBrowserPage : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-settings")).isEmpty())
            QSKIP("xdg-settings (xdg-utils) is not installed");
        m_pHome = std::make_unique<TestHome>();
        m_savedPath = qgetenv("PATH");
        m_savedDataDirs = qgetenv("XDG_DATA_DIRS");
        // Only the desktop entries of this test, and a lumo the tool can find on PATH.
        const QString strBin = m_pHome->Path() + QStringLiteral("/bin");
        QDir().mkpath(strBin);
        QVERIFY(QFile::link(qEnvironmentVariable("LUMO_BINARY"), strBin + QStringLiteral("/lumo")));
        qputenv("PATH", (strBin + QLatin1Char(':') + QString::fromLocal8Bit(m_savedPath)).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (m_pHome->Path() + QStringLiteral("/system")).toLocal8Bit());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
    }
    void cleanup()
    {
        qputenv("PATH", m_savedPath);
        if (m_savedDataDirs.isNull())
            qunsetenv("XDG_DATA_DIRS");
        else
            qputenv("XDG_DATA_DIRS", m_savedDataDirs);
        m_pHome.reset();
    }

    void makesLumoTheDefault()
    {
        const QString strApplications = m_pHome->DataPath(QStringLiteral("applications"));
        QDir().mkpath(strApplications);
        QVERIFY(QFile::copy(QStringLiteral(LUMO_SOURCE_DIR "/res/lumo.desktop"), strApplications + QStringLiteral("/lumo.desktop")));
        // Another browser is the default so far. Its program is a file on PATH: the tool
        // passes over a default whose program it cannot find (a shell's built-in is none).
        const QString strOtherProgram = m_pHome->Path() + QStringLiteral("/bin/other");
        QFile program(strOtherProgram);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\nexit 0\n");
        program.close();
        QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
        QFile other(strApplications + QStringLiteral("/other.desktop"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[Desktop Entry]\nType=Application\nName=Other\nExec=other %U\n"
                    "MimeType=x-scheme-handler/http;x-scheme-handler/https;text/html;\n");
        other.close();
        QFile before(m_pHome->ConfigPath(QStringLiteral("mimeapps.list")));
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("[Default Applications]\nx-scheme-handler/http=other.desktop\nx-scheme-handler/https=other.desktop\n");
        before.close();
        COptionsDefaultBrowserPage page;
        QSignalSpy shown(&page, &COptionsDefaultBrowserPage::shown);
        page.Load();
        QVERIFY(shown.wait(20000));
        QCOMPARE(page.m_pState->text(), QStringLiteral("默认浏览器现在是 other.desktop。"));
        QVERIFY(page.m_pMakeDefault->isEnabled());
        page.m_pMakeDefault->click();
        QVERIFY(shown.wait(20000));
        QCOMPARE(page.m_pState->text(), QStringLiteral("Lumo 是默认浏览器。"));
        QVERIFY(!page.m_pMakeDefault->isEnabled());
        QFile mime(m_pHome->ConfigPath(QStringLiteral("mimeapps.list")));
        QVERIFY(mime.open(QIODevice::ReadOnly));
        const QByteArray text = mime.readAll();
        QVERIFY2(text.contains("x-scheme-handler/http=lumo.desktop"), text.constData());
        QVERIFY(text.contains("x-scheme-handler/https=lumo.desktop"));
        // Asked again, as a new dialog would.
        page.Load();
        QVERIFY(shown.wait(20000));
        QCOMPARE(page.m_pState->text(), QStringLiteral("Lumo 是默认浏览器。"));
    }

    void saysWhyItCannot()
    {
        // No desktop entry installed: the tool refuses, and the page says so.
        COptionsDefaultBrowserPage page;
        QSignalSpy shown(&page, &COptionsDefaultBrowserPage::shown);
        page.Load();
        QVERIFY(shown.wait(20000));
        page.m_pMakeDefault->click();
        QVERIFY(shown.wait(20000));
        QVERIFY2(page.m_pState->text().startsWith(QStringLiteral("无法设置默认浏览器：")), qPrintable(page.m_pState->text()));
        QVERIFY(page.m_pMakeDefault->isEnabled());
        QVERIFY(!QFile::exists(m_pHome->ConfigPath(QStringLiteral("mimeapps.list"))));
    }

private:
    std::unique_ptr<TestHome> m_pHome;
    QByteArray m_savedPath;
    QByteArray m_savedDataDirs;
};

LUMO_TEST_MAIN(TstDefaultBrowserPage)
#include "tst_defaultbrowserpage.moc"
