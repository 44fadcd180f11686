// The options dialog over the real store in a fresh home: each value goes to the settings
// file and comes back when the dialog opens again; a value the rules refuse, or the store
// cannot keep, is refused with a message and writes nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/Lumo.h"
#include "app/OptionsDlg.h"
#include "app/OptionsPermissionsPage.h"
#include "browser/PermissionStore.h"
#include <QTreeWidget>
#include "browser/OptionValues.h"
#include "support/LumoTestMain.h"
#include "support/TestHome.h"

namespace {
// A file that cannot be opened reads as empty, the same as one without content. A test that must
// tell the two apart asks QFile::exists, as flagsKept does.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, since a fresh home may lack them, and replaces what the file
// held. A failed open, or a write that is short or returns -1, gives false.
bool WriteAll(const QString& strPath, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(strPath).path());
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
}  // namespace

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textValuesKept_data();
    void textValuesKept();
    void flagsKept_data();
    void flagsKept();
    void searchPresets();
    void refusedValuesWriteNothing_data();
    void refusedValuesWriteNothing();
    void storeRefusalIsShown_data();
    void storeRefusalIsShown();
    void oneDialogAtATime();
    void permissionsRevocable();

private:
    COptionsDlg* Open();
    // Lies inside the current test's home, so it may be called only between init and cleanup.
    QString RegFile() const { return m_pHome->ConfigPath(QStringLiteral("lumo/HKEY_CURRENT_USER.reg")); }
    std::unique_ptr<TestHome> m_pHome;
};

// The new home replaces the last one before the registry key is set, so values kept by one test
// are not met by the next.
void TestOptions::init()
{
    m_pHome = std::make_unique<TestHome>();
    theApp.SetRegistryKey("Local AppWizard-Generated Applications");
}

void TestOptions::cleanup()
{
    // Most tests leave their dialog open. It is deleted here, before the home it works on is
    // dropped.
    if (COptionsDlg* pDlg = COptionsDlg::Current())
        delete pDlg;
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(), [](QWidget* p) { return p->isVisible(); }));
    m_pHome.reset();
}

// Show hands back the open dialog if there is one, as oneDialogAtATime checks. A test that wants
// the values read from the store again must delete the old dialog first.
COptionsDlg* TestOptions::Open()
{
    COptionsDlg* pDlg = COptionsDlg::Show(nullptr);
    return pDlg;
}

void TestOptions::textValuesKept_data()
{
    // typed and stored differ only in the first row, where the spaces around the address are
    // dropped. The host and port row must come back without a scheme added.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("start page") << "StartAddress" << " https://start.example/ " << "https://start.example/";
    QTest::newRow("start page, host and port") << "StartAddress" << "localhost:8080/start.html" << "localhost:8080/start.html";
    QTest::newRow("home page") << "HomePage" << "file:///srv/home.html" << "file:///srv/home.html";
    QTest::newRow("search address") << "SearchPage" << "https://s.example/find?w=%s" << "https://s.example/find?w=%s";
    QTest::newRow("download folder") << "DownloadFolder" << "/tmp/lumo-options-test/下载" << "/tmp/lumo-options-test/下载";
    QTest::newRow("Chinese page") << "HomePage" << "https://例子.example/主页" << "https://例子.example/主页";
}

void TestOptions::textValuesKept()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    COptionsDlg* pDlg = Open();
    // The search address can be typed by hand only with the last preset chosen; searchPresets
    // shows that the named ones lock the field.
    if (field == QLatin1String("SearchPage")) {
        auto* pPreset = pDlg->findChild<QComboBox*>(QStringLiteral("SearchPreset"));
        pPreset->setCurrentIndex(pPreset->count() - 1);
        // QComboBox sends activated for a user's choice, not for setCurrentIndex, so the test
        // sends it by hand to make the dialog react.
        emit pPreset->activated(pPreset->count() - 1);
    }
    auto* pEdit = pDlg->findChild<QLineEdit*>(field);
    QVERIFY(pEdit);
    pEdit->setText(typed);
    QVERIFY2(pDlg->Apply(), qPrintable(pDlg->ProblemText()));
    // Text takes a plain char pointer. The temporary from toLatin1 lives until the end of the full
    // expression, so it must not be split off into a pointer variable.
    QCOMPARE(COptionValues::Text(field.toLatin1().constData()), stored);
    // In the file a user would edit by hand, as the user wrote it.
    QVERIFY(QString::fromUtf8(ReadAll(RegFile())).contains(QStringLiteral("\"%1\"=\"%2\"").arg(field, stored)));
    delete pDlg;
    // A new dialog shows what was kept.
    pDlg = Open();
    QCOMPARE(pDlg->findChild<QLineEdit*>(field)->text(), stored);
    // Emptied, the field stands for the built-in page or the desktop's folder again.
    pDlg->findChild<QLineEdit*>(field)->clear();
    // The search field is emptied by going back to preset 0, the entry that searchPresets finds
    // chosen when nothing is kept.
    if (field == QLatin1String("SearchPage")) {
        auto* pPreset = pDlg->findChild<QComboBox*>(QStringLiteral("SearchPreset"));
        pPreset->setCurrentIndex(0);
        emit pPreset->activated(0);
    }
    QVERIFY(pDlg->Apply());
    // The second argument is a marker for a value that is not there. Getting the empty string
    // instead of <missing> shows that the value was kept as empty, not removed.
    QCOMPARE(COptionValues::Text(field.toLatin1().constData(), QStringLiteral("<missing>")), QString());
}

void TestOptions::flagsKept_data()
{
    // One flag for each default, so that both a stored 1 and a stored 0 are seen to override it.
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("byDefault");
    QTest::newRow("restore windows: off by default") << "RestoreWindows" << false;
    QTest::newRow("ask where to save: on by default") << "AskWhereToSave" << true;
}

void TestOptions::flagsKept()
{
    QFETCH(QString, field);
    QFETCH(bool, byDefault);
    const QByteArray name = field.toLatin1();
    COptionsDlg* pDlg = Open();
    auto* pBox = pDlg->findChild<QCheckBox*>(field);
    QVERIFY(pBox);
    QCOMPARE(pBox->isChecked(), byDefault);
    // Applying without a change writes nothing at all.
    QVERIFY(pDlg->Apply());
    QVERIFY(!QFile::exists(RegFile()));
    pBox->setChecked(!byDefault);
    QVERIFY(pDlg->Apply());
    // The default is passed as the fallback, so the opposite answer can come only from the store.
    QCOMPARE(COptionValues::Flag(name.constData(), byDefault), !byDefault);
    // Seven zeros and one digit make the eight of a dword. A flag that is on by default is
    // switched off here and must read dword:00000000; the other must read dword:00000001.
    const QByteArray line = "\"" + name + "\"=dword:0000000" + (byDefault ? "0" : "1");
    QVERIFY(ReadAll(RegFile()).contains(line));
    delete pDlg;
    QCOMPARE(Open()->findChild<QCheckBox*>(field)->isChecked(), !byDefault);
}

void TestOptions::searchPresets()
{
    COptionsDlg* pDlg = Open();
    auto* pPreset = pDlg->findChild<QComboBox*>(QStringLiteral("SearchPreset"));
    auto* pSearch = pDlg->findChild<QLineEdit*>(QStringLiteral("SearchPage"));
    QCOMPARE(pPreset->currentIndex(), 0);
    QVERIFY(pSearch->text().isEmpty());
    // Runs over the named presets only: index 0 leaves the field empty and the last one is for
    // typing. With five entries i would take 1, 2 and 3.
    for (int i = 1; i + 1 < pPreset->count(); ++i) {
        pPreset->setCurrentIndex(i);
        emit pPreset->activated(i);
        QVERIFY(pSearch->text().contains(QLatin1String("%s")));
        QVERIFY(pSearch->isReadOnly());
        QVERIFY(pDlg->Apply());
        const QString strStored = COptionValues::Text(COptionValues::kSearchPage);
        QCOMPARE(strStored, pSearch->text());
        delete pDlg;
        pDlg = Open();
        // The old widgets went with the deleted dialog, so both pointers must be fetched again
        // before the next round uses them.
        pPreset = pDlg->findChild<QComboBox*>(QStringLiteral("SearchPreset"));
        pSearch = pDlg->findChild<QLineEdit*>(QStringLiteral("SearchPage"));
        // The new dialog has to find its preset from what was kept, so a stored address must lead
        // back to the same entry.
        QCOMPARE(pPreset->currentIndex(), i);
    }
}

void TestOptions::refusedValuesWriteNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // message is a piece of the expected text, not the whole, so the wording around it may change.
    QTest::addColumn<QString>("message");
    QTest::newRow("words as start page") << "StartAddress" << "我的 主页" << "不是网址";
    QTest::newRow("script as home page") << "HomePage" << "javascript:alert(1)" << "不是网页的地址";
    QTest::newRow("broken host") << "HomePage" << "http://a..example/" << "不是网址";
    QTest::newRow("search of words") << "SearchPage" << "搜索 %s" << "%s";
    QTest::newRow("relative folder") << "DownloadFolder" << "downloads" << "不是完整路径";
    // /etc/hostname is an ordinary file on common Linux systems, so no folder can be made beneath
    // it. The path is absolute, which gets it past the check that the row above fails.
    QTest::newRow("folder inside a file") << "DownloadFolder" << "/etc/hostname/x" << "无法在";
}

void TestOptions::refusedValuesWriteNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // Something already kept, which a refused Apply must leave as it is.
    QVERIFY(COptionValues::WriteText(COptionValues::kHomePage, QStringLiteral("https://kept.example/")).Ok());
    // Taken after the home page is written, so that the comparison covers a file with content and
    // not just a missing one.
    const QByteArray before = ReadAll(RegFile());
    COptionsDlg* pDlg = Open();
    if (field == QLatin1String("SearchPage")) {
        auto* pPreset = pDlg->findChild<QComboBox*>(QStringLiteral("SearchPreset"));
        pPreset->setCurrentIndex(pPreset->count() - 1);
        emit pPreset->activated(pPreset->count() - 1);
    }
    // A valid change on another page is held back too.
    pDlg->findChild<QCheckBox*>(QStringLiteral("RestoreWindows"))->setChecked(true);
    auto* pEdit = pDlg->findChild<QLineEdit*>(field);
    pEdit->setText(typed);
    // Turns to a page without the faulty field. The refused Apply then has to turn back by itself
    // for the field to be visible below.
    pDlg->SetPage(COptionsDlg::DefaultBrowser);
    QVERIFY(!pDlg->Apply());
    QVERIFY2(pDlg->ProblemText().contains(message), qPrintable(pDlg->ProblemText()));
    // isVisibleTo asks whether the label would be seen if the dialog were, so the answer does not
    // depend on the dialog being on screen.
    QVERIFY(pDlg->findChild<QLabel*>(QStringLiteral("Problem"))->isVisibleTo(pDlg));
    // The dialog shows the field that needs putting right.
    QVERIFY(pEdit->isVisibleTo(pDlg));
    QCOMPARE(ReadAll(RegFile()), before);
    // OK refuses the same way and the dialog stays.
    pDlg->show();
    // Within one thread invokeMethod calls the slot directly, so accept has finished, and has
    // refused, before the next line looks.
    QMetaObject::invokeMethod(pDlg, "accept");
    QVERIFY(pDlg->isVisible());
    QCOMPARE(ReadAll(RegFile()), before);
}

void TestOptions::storeRefusalIsShown_data()
{
    // file is the whole content of the settings file before the dialog opens, and error is the
    // number that must appear in the message.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    // A file the store cannot parse is never written to.
    QTest::newRow("file that does not parse")
        << QByteArray("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\"a\"=nonsense\r\n")
        << "https://new.example/" << "1009";
    // A file in the GBK code page cannot hold every character.
    QTest::newRow("text the file's code page lacks")
        << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\\xc0\xfd]\r\n\"a\"=\"\xd6\xd0\xce\xc4\xd6\xd0\xce\xc4\"\r\n")
        << "https://new.example/😀" << "1113";
}

void TestOptions::storeRefusalIsShown()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(QString, error);
    // The file has to be in place before the dialog opens, so that the store works with it from
    // the start.
    QVERIFY(WriteAll(RegFile(), file));
    COptionsDlg* pDlg = Open();
    pDlg->findChild<QLineEdit*>(QStringLiteral("HomePage"))->setText(typed);
    QVERIFY(!pDlg->Apply());
    // The number shows that the store refused the value and not the address rules, whose messages
    // are texts such as 不是网址. The field's name must be in the message as well.
    QVERIFY2(pDlg->ProblemText().contains(error), qPrintable(pDlg->ProblemText()));
    QVERIFY(pDlg->ProblemText().contains(QStringLiteral("主页")));
    // Every line as it was; the key the write had made is taken back, and at most the
    // blank line before it stays.
    QCOMPARE(ReadAll(RegFile()).trimmed(), file.trimmed());
}

void TestOptions::oneDialogAtATime()
{
    COptionsDlg* pFirst = COptionsDlg::Show(nullptr, COptionsDlg::General);
    // The second call must return the same dialog and also turn it to the page asked for.
    QCOMPARE(COptionsDlg::Show(nullptr, COptionsDlg::Downloads), pFirst);
    // The page number doubles as the row in the list, so the order of the names below has to
    // follow that numbering.
    QCOMPARE(pFirst->findChild<QListWidget*>(QStringLiteral("Pages"))->currentRow(), int(COptionsDlg::Downloads));
    QCOMPARE(pFirst->windowTitle(), QStringLiteral("Lumo 选项"));
    const QStringList names = {QStringLiteral("常规"), QStringLiteral("隐私"), QStringLiteral("下载"),
                               QStringLiteral("网站权限"), QStringLiteral("默认浏览器")};
    auto* pList = pFirst->findChild<QListWidget*>(QStringLiteral("Pages"));
    QCOMPARE(pList->count(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(pList->item(i)->text(), names.at(i));
    pFirst->close();
    // The dialog may go away only once events have run, so the check retries. pFirst must not be
    // used after the close.
    QTRY_VERIFY(!COptionsDlg::Current());
}

void TestOptions::permissionsRevocable()
{
    // One allowed and one refused permission, on different origins, are stored before the dialog
    // opens, so its page has two rows to list.
    QVERIFY(CPermissionStore::Remember(QUrl(QStringLiteral("https://maps.example")), EPermission::Geolocation, true));
    QVERIFY(CPermissionStore::Remember(QUrl(QStringLiteral("https://chat.example:8443")), EPermission::Notifications, false));
    COptionsDlg* pDlg = Open();
    // The cast is unchecked and relies on the page at this number being the permissions page.
    auto* pPage = static_cast<COptionsPermissionsPage*>(pDlg->PageAt(COptionsDlg::Permissions));
    QCOMPARE(pPage->m_pList->topLevelItemCount(), 2);
    // isHidden looks at the label's own state, while isVisible would also be false whenever
    // another page is in front.
    QVERIFY(pPage->m_pEmpty->isHidden());
    // The port is part of the origin, so the match must be exact. value(0) gives null for an empty
    // result, which the next line reports, where indexing would fail hard.
    QTreeWidgetItem* pChat = pPage->m_pList->findItems(QStringLiteral("https://chat.example:8443"), Qt::MatchExactly).value(0);
    QVERIFY(pChat);
    QCOMPARE(pChat->text(1), QStringLiteral("通知"));
    QCOMPARE(pChat->text(2), QStringLiteral("拒绝"));
    pPage->m_pList->setCurrentItem(pChat);
    // Revoking acts on the current row and takes it out of the list, so pChat must not be used
    // after the click. List and store are then both counted, since either could be left behind.
    pPage->m_pRevoke->click();
    QCOMPARE(pPage->m_pList->topLevelItemCount(), 1);
    QCOMPARE(CPermissionStore::List().size(), 1);
    QCOMPARE(CPermissionStore::List().constFirst().strOrigin, QStringLiteral("https://maps.example"));
    pPage->m_pList->setCurrentItem(pPage->m_pList->topLevelItem(0));
    // With the last permission gone the store is empty and the label for an empty list comes back.
    pPage->m_pRevoke->click();
    QVERIFY(CPermissionStore::List().isEmpty());
    QVERIFY(!pPage->m_pEmpty->isHidden());
}

LUMO_TEST_MAIN(TestOptions)
#include "tst_options.moc"
