// Downloads on the real engine from a local server that names its files as an attacker
// would: the save dialog always starts in the user's download folder (or the folder the
// user last chose), under the last part of the server's name made clean, and a file that
// exists is replaced only when the user says so.
#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "browser/DownloadHandler.h"
#include "support/LumoTestMain.h"

namespace {
QByteArray ReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& strPath, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(strPath).path());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Answers the replace question with the button given, and counts the questions.
class ReplaceAnswerer : public QObject {
public:
    explicit ReplaceAnswerer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pBox || pBox->objectName() != QLatin1String("ConfirmReplace") || !pBox->isVisible())
                return;
            ++m_nAsked;
            m_strText = pBox->text();
            pBox->button(m_answer)->click();
        });
        m_timer.start(20);
    }
    int m_nAsked = 0;
    QString m_strText;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

bool IsCleanName(const QString& strName)
{
    if (strName.isEmpty() || strName.startsWith(QLatin1Char('.')) || strName.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : strName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
}  // namespace

class TstDownloads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qunsetenv("XDG_DOWNLOAD_DIR");
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_strDownloads = m_fixture.home.filePath(QStringLiteral("HOME/Downloads"));
        m_server.Add(QStringLiteral("/a.html"), "<!DOCTYPE html><html><head><title>A</title></head><body></body></html>");
        // The page sends itself to the download, with no click.
        m_server.Add(QStringLiteral("/attack.html"),
                     "<!DOCTYPE html><html><head><title>Attack</title></head><body>"
                     "<script>location = '/evil';</script></body></html>");
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup()
    {
        CDownloadHandler::s_chooseSavePath = nullptr;
        m_fixture.CloseAll();
    }

    void serverNameNeverPicksTheFolder_data()
    {
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<QString>("expected");  // empty: the address's last part
        QTest::newRow("../x") << QByteArray("attachment; filename=\"../x\"") << QStringLiteral("x");
        QTest::newRow("into the store") << QByteArray("attachment; filename=\"../../config/lumo/x.reg\"")
                                        << QStringLiteral("x.reg");
        QTest::newRow("/etc/passwd") << QByteArray("attachment; filename=\"/etc/passwd\"") << QStringLiteral("passwd");
        QTest::newRow("backslashes") << QByteArray("attachment; filename=\"..\\\\..\\\\y.bat\"") << QStringLiteral("y.bat");
        QTest::newRow("extended, literal ../") << QByteArray("attachment; filename*=UTF-8''../x") << QStringLiteral("x");
        QTest::newRow("extended, escaped ../") << QByteArray("attachment; filename*=UTF-8''..%2F..%2Fz.reg") << QStringLiteral("z.reg");
        QTest::newRow("control characters") << QByteArray("attachment; filename*=UTF-8''a%01b%1Bc.txt") << QStringLiteral("abc.txt");
        QTest::newRow("newline") << QByteArray("attachment; filename*=UTF-8''line%0Abreak.txt") << QStringLiteral("linebreak.txt");
        QTest::newRow("hidden file") << QByteArray("attachment; filename=\".bashrc\"") << QStringLiteral("bashrc");
        QTest::newRow("option-like") << QByteArray("attachment; filename=\"-rf\"") << QStringLiteral("rf");
        QTest::newRow("empty") << QByteArray("attachment; filename=\"\"") << QString();
        QTest::newRow("Chinese") << QByteArray("attachment; filename*=UTF-8''%E6%8A%A5%E5%91%8A.pdf")
                                 << QStringLiteral("报告.pdf");
        // Raw bytes in the quoted name, as many servers send them.
        QTest::newRow("raw GBK") << QByteArray("attachment; filename=\"\xD6\xD0\xCE\xC4.txt\"") << QStringLiteral("中文.txt");
        QTest::newRow("raw UTF-8") << QByteArray("attachment; filename=\"\xE4\xB8\xAD\xE6\x96\x87.txt\"")
                                   << QStringLiteral("中文.txt");
        // The engine writes NAME.download first, which must fit a file system's 255 bytes.
        QTest::newRow("long name") << QByteArray("attachment; filename=\"" + QByteArray(300, 'a') + ".pdf\"")
                                   << QString(242, QLatin1Char('a')) + QStringLiteral(".pdf");
    }
    void serverNameNeverPicksTheFolder()
    {
        QFETCH(QByteArray, disposition);
        QFETCH(QString, expected);
        // The folder is made when it is missing.
        QDir(m_strDownloads).removeRecursively();
        static int s_nRow = 0;
        const QString strPath = QStringLiteral("/dl/row%1").arg(++s_nRow);
        m_server.Add(strPath, "content", "application/octet-stream", "Content-Disposition: " + disposition + "\r\n");
        QString strOffer;
        int nAsked = 0;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString& strSuggested) {
            strOffer = strSuggested;
            ++nAsked;
            return QString();
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(strPath));
        QTRY_COMPARE_WITH_TIMEOUT(nAsked, 1, 15000);
        const QFileInfo offer(strOffer);
        QCOMPARE(offer.absolutePath(), m_strDownloads);
        QVERIFY(QFileInfo(m_strDownloads).isDir());
        QVERIFY2(IsCleanName(offer.fileName()), qPrintable(offer.fileName()));
        QCOMPARE(offer.fileName(), expected.isEmpty() ? QFileInfo(strPath).fileName() : expected);
    }

    // As an attacker: a page that starts the download itself, and a user who presses
    // Enter on what the dialog proposes. The engine's own download folder is
    // HOME/Downloads, so these names led out of it.
    void attackLandsInDownloads_data()
    {
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("aimedAt");  // below the test's home
        QTest::addColumn<QString>("landsAs");
        QTest::newRow("autostart entry") << QStringLiteral("../.config/autostart/evil.desktop")
                                         << QStringLiteral("HOME/.config/autostart/evil.desktop")
                                         << QStringLiteral("evil.desktop");
        QTest::newRow("the program's store") << QStringLiteral("../../XDG_CONFIG_HOME/lumo/HKEY_CLASSES_ROOT.reg")
                                             << QStringLiteral("XDG_CONFIG_HOME/lumo/HKEY_CLASSES_ROOT.reg")
                                             << QStringLiteral("HKEY_CLASSES_ROOT.reg");
    }
    void attackLandsInDownloads()
    {
        QFETCH(QString, serverName);
        QFETCH(QString, aimedAt);
        QFETCH(QString, landsAs);
        const QString strAimedAt = m_fixture.home.filePath(aimedAt);
        const QByteArray before = ReadFile(strAimedAt);
        const bool bExisted = QFileInfo::exists(strAimedAt);
        const QByteArray payload = "[Desktop Entry]\nExec=sh -c 'echo owned'\n# " + QByteArray(QTest::currentDataTag());
        m_server.Add(QStringLiteral("/evil"), payload, "application/octet-stream",
                     "Content-Disposition: attachment; filename=\"" + serverName.toUtf8() + "\"\r\n");
        CDownloadHandler::s_chooseSavePath = [](QWidget*, const QString&, const QString& strSuggested) {
            return strSuggested;
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/attack.html")), false);
        QVERIFY(pView);
        const QString strLanded = QDir(m_strDownloads).filePath(landsAs);
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(strLanded), payload, 15000);
        QCOMPARE(QFileInfo::exists(strAimedAt), bExisted);
        QCOMPARE(ReadFile(strAimedAt), before);
    }

    void replaceOnlyWhenTheUserSays_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("choices");  // times the save dialog was shown
        QTest::newRow("replace") << int(QMessageBox::Yes) << QByteArray("new content") << 1;
        QTest::newRow("keep") << int(QMessageBox::No) << QByteArray("the user's file") << 2;
    }
    void replaceOnlyWhenTheUserSays()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, after);
        QFETCH(int, choices);
        const QString strTarget = m_fixture.home.filePath(QStringLiteral("mine/keep-%1.bin").arg(answer));
        QVERIFY(WriteFile(strTarget, "the user's file"));
        m_server.Add(QStringLiteral("/new.bin"), "new content", "application/octet-stream",
                     "Content-Disposition: attachment; filename=\"new.bin\"\r\n");
        QStringList offers;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString& strSuggested) {
            offers << strSuggested;
            // After a "no" the user closes the dialog.
            return offers.size() == 1 ? strTarget : QString();
        };
        ReplaceAnswerer answerer{QMessageBox::StandardButton(answer)};
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(QStringLiteral("/new.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(answerer.m_nAsked, 1, 15000);
        QVERIFY(answerer.m_strText.contains(strTarget));
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(strTarget), after, 15000);
        QTRY_COMPARE(offers.size(), choices);
        // After a "no" the dialog comes back on the name the user had picked.
        if (choices == 2)
            QCOMPARE(offers.at(1), strTarget);
        E2eLumoFixture::Js(pView, QStringLiteral("1"));
        QCOMPARE(ReadFile(strTarget), after);
        QCOMPARE(answerer.m_nAsked, 1);
    }

    // A link in the download folder, even one that leads nowhere, is never written
    // through: at the name itself it is replaced like a file (it goes aside, then away);
    // at the name the engine writes first (NAME.download) the name cannot be used.
    void linksInTheFolderAreNotFollowed_data()
    {
        QTest::addColumn<bool>("atTemporaryName");
        QTest::newRow("link at the name, replaced") << false;
        QTest::newRow("link at NAME.download") << true;
    }
    void linksInTheFolderAreNotFollowed()
    {
        QFETCH(bool, atTemporaryName);
        const QString strFolder = m_fixture.home.filePath(QStringLiteral("links-%1").arg(atTemporaryName));
        QVERIFY(QDir().mkpath(strFolder));
        const QString strVictim = m_fixture.home.filePath(QStringLiteral("victim-%1").arg(atTemporaryName));
        const QString strName = QDir(strFolder).filePath(QStringLiteral("x.bin"));
        const QString strOther = QDir(strFolder).filePath(QStringLiteral("other.bin"));
        const QString strLink = atTemporaryName ? strName + QStringLiteral(".download") : strName;
        QVERIFY(QFile::link(strVictim, strLink));
        m_server.Add(QStringLiteral("/x.bin"), "the content", "application/octet-stream",
                     "Content-Disposition: attachment; filename=\"x.bin\"\r\n");
        QStringList offers;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString& strSuggested) {
            offers << strSuggested;
            return offers.size() == 1 ? strName : strOther;
        };
        int nTaken = 0;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, [&] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (pBox && pBox->objectName() == QLatin1String("TemporaryNameTaken") && pBox->isVisible()) {
                ++nTaken;
                QVERIFY(pBox->text().contains(strLink));
                pBox->accept();
            }
        });
        answerer.start(20);
        ReplaceAnswerer replacer{QMessageBox::Yes};
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(QStringLiteral("/x.bin")));
        const QString strLanded = atTemporaryName ? strOther : strName;
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(strLanded), QByteArray("the content"), 15000);
        QVERIFY(!QFileInfo(strLanded).isSymLink());
        QVERIFY(!QFileInfo::exists(strVictim));
        QCOMPARE(nTaken, atTemporaryName ? 1 : 0);
        QCOMPARE(replacer.m_nAsked, atTemporaryName ? 0 : 1);
        if (atTemporaryName)
            QVERIFY(QFileInfo(strLink).isSymLink());
        QTRY_COMPARE(QDir(strFolder).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), atTemporaryName ? 2 : 1);
    }

    // Last: the folder the user chose stays for the session.
    void lastChosenFolderComesBack()
    {
        const QString strChosen = m_fixture.home.filePath(QStringLiteral("chosen folder"));
        QVERIFY(QDir().mkpath(strChosen));
        m_server.Add(QStringLiteral("/one.bin"), "one", "application/octet-stream",
                     "Content-Disposition: attachment; filename=\"../one.bin\"\r\n");
        QStringList offers;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString& strSuggested) {
            offers << strSuggested;
            return offers.size() == 1 ? QDir(strChosen).filePath(QStringLiteral("first.bin")) : QString();
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        pView->Navigate2(m_server.Url(QStringLiteral("/one.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(ReadFile(QDir(strChosen).filePath(QStringLiteral("first.bin"))), QByteArray("one"), 15000);
        pView->Navigate2(m_server.Url(QStringLiteral("/one.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(offers.size(), 2, 15000);
        QCOMPARE(offers.at(1), QDir(strChosen).filePath(QStringLiteral("one.bin")));
        // A chosen folder that has gone gives way to the download folder.
        QVERIFY(QDir(strChosen).removeRecursively());
        pView->Navigate2(m_server.Url(QStringLiteral("/one.bin")));
        QTRY_COMPARE_WITH_TIMEOUT(offers.size(), 3, 15000);
        QCOMPARE(offers.at(2), QDir(m_strDownloads).filePath(QStringLiteral("one.bin")));
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
    QString m_strDownloads;
};

LUMO_TEST_MAIN(TstDownloads)
#include "tst_downloads.moc"
