// Opening a file as a document, from the command line and from File, Open: the window
// shows the file itself, its tab names the file's path, its caption follows the page, and
// the pending address is left alone for the windows that come after.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QLineEdit>
#include <QTimer>

#include "e2e_lumofixture.h"
#include "platform/framework/Document.h"
#include "platform/startup/CommandLineInfo.h"
#include "support/LumoTestMain.h"

namespace {
enum class Road { CommandLine, FileMenu };
}  // namespace
Q_DECLARE_METATYPE(Road)

class TstOpenFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.Start()); }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup() { m_fixture.CloseAll(); }

    void windowShowsTheFile_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("command line") << Road::CommandLine << QStringLiteral("saved page.html");
        // Characters that mean something in an address must stay part of the path.
        QTest::newRow("command line, # and %") << Road::CommandLine << QStringLiteral("saved #1 100%.html");
        QTest::newRow("file menu") << Road::FileMenu << QStringLiteral("saved page.html");
        QTest::newRow("file menu, Chinese name") << Road::FileMenu << QStringLiteral("保存的网页.html");
    }
    void windowShowsTheFile()
    {
        QFETCH(Road, road);
        QFETCH(QString, fileName);
        const QString strPath = m_fixture.home.filePath(fileName);
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>The saved page</title></head>"
                   "<body><p id=\"text\">read from the file</p></body></html>");
        file.close();
        const QString strPending = QStringLiteral("127.0.0.1:9/pending");
        m_fixture.pFrame->m_strNextURL = strPending;

        QVERIFY(Open(road, strPath));
        QCOMPARE(theViewManager.GetCount(), 1);
        CLumoView* pView = m_fixture.Views().constFirst();
        CDocument* pDoc = pView->GetDocument();
        QVERIFY(pDoc);
        QCOMPARE(pDoc->GetPathName(), strPath);
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->url(), QUrl::fromLocalFile(strPath), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(E2eLumoFixture::Js(pView, QStringLiteral("document.getElementById('text').textContent")),
                                  QVariant(QStringLiteral("read from the file")), 20000);
        QCOMPARE(E2eLumoFixture::TabTexts(), QStringList{strPath});
        QTRY_COMPARE(E2eLumoFixture::Caption(pView), QStringLiteral("The saved page"));
        QCOMPARE(pDoc->GetTitle(), QStringLiteral("The saved page"));
        QCOMPARE(m_fixture.pFrame->m_strNextURL, strPending);
    }

    // A second window on the document is a window of the same file.
    void newWindowOfAFileShowsTheFile()
    {
        const QString strPath = m_fixture.home.filePath(QStringLiteral("twice.html"));
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE html><title>Twice</title><p>twice</p>");
        file.close();
        QVERIFY(Open(Road::CommandLine, strPath));
        m_fixture.pFrame->SendCommand(ID_WINDOW_NEW);
        QTRY_COMPARE(theViewManager.GetCount(), 2);
        CLumoView* pSecond = m_fixture.Views().at(1);
        QTRY_COMPARE_WITH_TIMEOUT(pSecond->Browser()->url(), QUrl::fromLocalFile(strPath), 20000);
        QCOMPARE(E2eLumoFixture::TabTexts(), (QStringList{strPath, strPath}));
        QTRY_COMPARE(E2eLumoFixture::Caption(pSecond), QStringLiteral("Twice:2"));
    }

private:
    // The command line's open runs the shell command as start-up does; the menu's goes
    // through the File menu's action and the dialog it asks, answered as a user would.
    bool Open(Road road, const QString& strPath)
    {
        if (road == Road::CommandLine) {
            CCommandLineInfo info;
            info.Parse({strPath});
            return info.m_nShellCommand == CCommandLineInfo::FileOpen && theApp.ProcessShellCommand(info);
        }
        // The user types the file's path into the name field and presses Enter.
        bool bRefused = false;
        QElapsedTimer clock;
        clock.start();
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            QWidget* pModal = QApplication::activeModalWidget();
            if (auto* pDialog = qobject_cast<QFileDialog*>(pModal)) {
                auto* pEdit = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!pEdit || clock.elapsed() > 15000) {
                    bRefused = true;
                    pDialog->reject();
                    return;
                }
                pEdit->setText(strPath);
                QTest::keyClick(pEdit, Qt::Key_Return);
            } else if (pModal) {
                qWarning() << "unexpected dialog:" << pModal->windowTitle()
                           << (qobject_cast<QMessageBox*>(pModal) ? qobject_cast<QMessageBox*>(pModal)->text() : QString());
                bRefused = true;
                pModal->close();
            }
        });
        answer.start(20);
        m_fixture.pFrame->Commands()->UpdateCommandUI();
        m_fixture.pFrame->Commands()->Action(ID_FILE_OPEN)->trigger();
        return !bRefused && theViewManager.GetCount() > 0;
    }

    E2eLumoFixture m_fixture;
};

LUMO_TEST_MAIN(TstOpenFile)
#include "tst_openfile.moc"
