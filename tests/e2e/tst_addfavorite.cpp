// Favourites added from Lumo: Ctrl+D on a page of the real engine opens the dialog,
// which writes NAME.url into the chosen folder; the Favorites menu follows the folder
// (made while Lumo runs) and its entry opens exactly that address; an existing name is
// replaced only when the user says so; 整理收藏夹 hands the folder to the desktop.
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "e2e/e2e_httpserver.h"
#include "e2e/e2e_lumofixture.h"
#include "frame/AddFavoriteDlg.h"
#include "frame/FavoritesMenu.h"
#include "platform/files/ProfileReader.h"
#include "support/LumoTestMain.h"
#include "support/StandInPrograms.h"

namespace {
// Runs pfn on the next modal dialog of type T once it shows.
template <typename T>
void OnNextDialog(std::function<void(T*)> pfn)
{
    auto* pTimer = new QTimer;
    QObject::connect(pTimer, &QTimer::timeout, pTimer, [pTimer, pfn] {
        auto* pDialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        pTimer->stop();
        pTimer->deleteLater();
        pfn(pDialog);
    });
    pTimer->start(20);
}

QString ReadBack(const QString& strPath)
{
    CProfileReader reader(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), QString(), 2048);
    reader.Add(QFile::encodeName(strPath));
    return reader.Finish().at(0);
}
}  // namespace

class TstAddFavorite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/page.html"), "<!DOCTYPE html><title>天气/预报 .今天</title><p>x");
        QVERIFY(!QFileInfo::exists(Favorites()));
    }
    void cleanupTestCase() { m_fixture.Stop(); }
    void cleanup() { m_fixture.CloseAll(); }

    void addedFromTheKeyAndChosenFromTheMenu();
    void existingNameIsReplacedOnlyWhenAsked_data();
    void existingNameIsReplacedOnlyWhenAsked();
    void organizeOpensTheFolder();

private:
    static QString Favorites() { return QDir::homePath() + QStringLiteral("/Favorites"); }
    bool Activate() { return E2eLumoFixture::Activate(m_fixture.pFrame); }
    QString Url() const { return m_server.Url(QStringLiteral("/page.html?a=1&b=中")); }

    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

void TstAddFavorite::addedFromTheKeyAndChosenFromTheMenu()
{
    CLumoView* pView = m_fixture.Open(Url());
    QVERIFY(pView);
    const QString strAddress = pView->GetLocationURL();
    // The folder is made after the start: the menu notices it.
    QVERIFY(QDir().mkpath(Favorites() + QStringLiteral("/旅行")));
    QString strOffered;
    QStringList folders;
    OnNextDialog<CAddFavoriteDlg>([&](CAddFavoriteDlg* pDialog) {
        strOffered = pDialog->NameField()->text();
        QTreeWidgetItem* pRoot = pDialog->Folders()->topLevelItem(0);
        for (int i = 0; i < pRoot->childCount(); ++i)
            folders << pRoot->child(i)->text(0);
        pDialog->Folders()->setCurrentItem(pRoot);
        QVERIFY(pDialog->MakeFolder(QStringLiteral("新闻")));
        QTest::keyClick(pDialog->NameField(), Qt::Key_Return);
    });
    QSignalSpy rebuilt(&m_fixture.pFrame->Favorites(), &CFavoritesMenu::Rebuilt);
    QVERIFY(Activate());
    QTest::keySequence(pView->Browser()->focusProxy(), QKeySequence(QStringLiteral("Ctrl+D")));
    QCOMPARE(strOffered, QStringLiteral("天气预报 .今天"));
    QCOMPARE(folders, QStringList{"旅行"});
    const QString strFile = Favorites() + QStringLiteral("/新闻/天气预报 .今天.url");
    QVERIFY(QFileInfo::exists(strFile));
    QCOMPARE(ReadBack(strFile), strAddress);
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "[InternetShortcut]\r\nURL=" + strAddress.toUtf8() + "\r\n");
    // The menu's rebuild shows it, and choosing it opens a window at that address.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.pFrame->m_astrFavoriteURLs.contains(strAddress), 20000);
    const int nEntry = int(m_fixture.pFrame->m_astrFavoriteURLs.indexOf(strAddress));
    const int nBefore = theViewManager.GetCount();
    m_fixture.pFrame->SendCommand(ID_FAVORITES_FIRST + UINT(nEntry));
    QCOMPARE(theViewManager.GetCount(), nBefore + 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.Views().constLast()->Browser()->url().toString(), pView->Browser()->url().toString(), 20000);
}

void TstAddFavorite::existingNameIsReplacedOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("cancelled") << false;
    QTest::newRow("replaced") << true;
}

void TstAddFavorite::existingNameIsReplacedOnlyWhenAsked()
{
    QFETCH(bool, replace);
    QVERIFY(QDir().mkpath(Favorites()));
    const QString strFile = Favorites() + QStringLiteral("/同名.url");
    QFile old(strFile);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("[InternetShortcut]\r\nURL=http://old.example/\r\n");
    old.close();
    CLumoView* pView = m_fixture.Open(Url());
    QVERIFY(pView);
    QString strAsked;
    OnNextDialog<CAddFavoriteDlg>([&](CAddFavoriteDlg* pDialog) {
        pDialog->NameField()->setText(QStringLiteral("同名"));
        OnNextDialog<QMessageBox>([&](QMessageBox* pBox) {
            strAsked = pBox->text();
            for (QAbstractButton* pButton : pBox->buttons()) {
                if (pButton->text() == (replace ? QStringLiteral("替换(&R)") : QStringLiteral("取消")))
                    pButton->click();
            }
        });
        pDialog->accept();
        if (pDialog->isVisible())
            pDialog->reject();
    });
    m_fixture.pFrame->SendCommand(ID_FAVORITES_ADD);
    QCOMPARE(strAsked, QStringLiteral("收藏“同名”已存在。\n要替换它吗？"));
    QCOMPARE(ReadBack(strFile), replace ? pView->GetLocationURL() : QStringLiteral("http://old.example/"));
}

void TstAddFavorite::organizeOpensTheFolder()
{
    StandInPrograms programs;
    programs.InstallOpener();
    QVERIFY(Activate());
    QTest::keySequence(m_fixture.pFrame->AddressBox().lineEdit(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    QTRY_VERIFY_WITH_TIMEOUT(programs.Ran(QStringLiteral("xdg-open")), 20000);
    QCOMPARE(programs.Recorded(QStringLiteral("xdg-open")), QStringList{Favorites()});
}

LUMO_TEST_MAIN(TstAddFavorite)
#include "tst_addfavorite.moc"
