// The history bar on a real history file: groups by day, icon, title and address, the
// search while typing, opening an entry, and the menu's deletions, all by keyboard too.
#include <QBuffer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "browser/History.h"
#include "browser/HistoryDatabase.h"
#include "browser/HistoryDays.h"
#include "frame/HistoryBar.h"
#include "support/LumoTestMain.h"

namespace {
struct Visit {
    const char* pszUrl;
    const char* pszTitle;
    int nDaysAgo;
};

const Visit kVisits[] = {
    {"http://news.example/today", "今日新闻", 0},
    {"http://news.example/older", "", 0},
    {"http://shop.example/cart", "购物车", 1},
    {"http://docs.example/qt", "Qt Widgets", 3},
    {"http://old.example/", "很久以前", 40},
};

// Answers the next modal message box with a button of the given kind.
void AnswerNextBox(QMessageBox::StandardButton answer, QString* pText)
{
    auto* pTimer = new QTimer;
    QObject::connect(pTimer, &QTimer::timeout, pTimer, [pTimer, answer, pText] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        *pText = pBox->text();
        pBox->button(answer)->click();
        pTimer->deleteLater();
    });
    pTimer->start(20);
}
}  // namespace

class TestHistoryBar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void groupsByDayNewestFirst();
    void searchWhileTyping_data();
    void searchWhileTyping();
    void keyboardOpensAnEntry();
    void deleteEntryAndSite();
    void clearAllAsksFirst();

private:
    QStringList Shown() const;
    QStringList Groups() const;
    bool WaitForRefresh(const std::function<void()>& change);

    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<CHistoryDatabase> m_pDatabase;
    std::unique_ptr<CHistory> m_pHistory;
    std::unique_ptr<QMainWindow> m_pWindow;
    CHistoryBar* m_pBar = nullptr;
};

void TestHistoryBar::init()
{
    CHistoryDatabase::AddSchema(CHistory::Schema());
    m_pDir = std::make_unique<QTemporaryDir>();
    m_pDatabase = std::make_unique<CHistoryDatabase>(m_pDir->filePath(QStringLiteral("history.sqlite")));
    m_pHistory = std::make_unique<CHistory>(m_pDatabase.get());
    const QDateTime now = QDateTime::currentDateTime();
    int nSecond = 0;
    for (const Visit& visit : kVisits)
        m_pHistory->RecordVisit(QUrl(QString::fromUtf8(visit.pszUrl)), QString::fromUtf8(visit.pszTitle),
                                now.addDays(-visit.nDaysAgo).addSecs(-(++nSecond)));
    m_pHistory->IndexText(QUrl(QStringLiteral("http://shop.example/cart")), QStringLiteral("您的购物车里有三本书和一支笔"));
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    m_pHistory->SetIcon(QUrl(QStringLiteral("http://docs.example/qt")), png);
    m_pDatabase->Flush();
    m_pWindow = std::make_unique<QMainWindow>();
    m_pBar = new CHistoryBar(m_pHistory.get(), m_pWindow.get());
    m_pWindow->addDockWidget(Qt::LeftDockWidgetArea, m_pBar);
    m_pBar->hide();
    m_pWindow->resize(800, 600);
    m_pWindow->show();
    QSignalSpy refreshed(m_pBar, &CHistoryBar::Refreshed);
    m_pBar->Toggle();
    QVERIFY(m_pBar->isVisible());
    QVERIFY(refreshed.count() >= 1);
}

void TestHistoryBar::cleanup()
{
    m_pWindow.reset();
    m_pHistory.reset();
    m_pDatabase.reset();
    m_pDir.reset();
}

QStringList TestHistoryBar::Shown() const
{
    QStringList astr;
    QTreeWidget* pTree = m_pBar->Entries();
    for (int g = 0; g < pTree->topLevelItemCount(); ++g) {
        for (int i = 0; i < pTree->topLevelItem(g)->childCount(); ++i)
            astr << pTree->topLevelItem(g)->child(i)->data(0, CHistoryBar::kUrlRole).toString();
    }
    return astr;
}

QStringList TestHistoryBar::Groups() const
{
    QStringList astr;
    for (int g = 0; g < m_pBar->Entries()->topLevelItemCount(); ++g)
        astr << m_pBar->Entries()->topLevelItem(g)->text(0);
    return astr;
}

void TestHistoryBar::groupsByDayNewestFirst()
{
    QCOMPARE(Shown(), (QStringList{"http://news.example/today", "http://news.example/older", "http://shop.example/cart",
                                   "http://docs.example/qt", "http://old.example/"}));
    // Three days ago is this week or earlier, as the calendar has it today.
    QStringList groups{"今天", "昨天"};
    const QString strThreeDaysAgo = HistoryDayName(HistoryDayOf(QDate::currentDate().addDays(-3), QDate::currentDate()));
    if (!groups.contains(strThreeDaysAgo))
        groups << strThreeDaysAgo;
    if (!groups.contains(QStringLiteral("更早")))
        groups << QStringLiteral("更早");
    QCOMPARE(Groups(), groups);
    QTreeWidgetItem* pToday = m_pBar->Entries()->topLevelItem(0);
    QCOMPARE(pToday->child(0)->text(0), QStringLiteral("今日新闻"));
    QCOMPARE(pToday->child(0)->toolTip(0), QStringLiteral("http://news.example/today"));
    // No title: the address stands in for it.
    QCOMPARE(pToday->child(1)->text(0), QStringLiteral("http://news.example/older"));
    QTreeWidgetItem* pDocs = m_pBar->Entries()->findItems(QStringLiteral("Qt Widgets"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    QVERIFY(pDocs);
    QCOMPARE(pDocs->icon(0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    QVERIFY(!pToday->child(0)->icon(0).isNull());
}

void TestHistoryBar::searchWhileTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("firstText");
    QTest::newRow("part of an address") << "news.ex" << QStringList{"http://news.example/today", "http://news.example/older"} << "今日新闻";
    QTest::newRow("title, any case") << "qt WID" << QStringList{"http://docs.example/qt"} << "Qt Widgets";
    QTest::newRow("words of the page, with an excerpt") << "三本书" << QStringList{"http://shop.example/cart"}
                                                         << "购物车\n您的购物车里有三本书和一支笔";
    QTest::newRow("nothing") << "zzzz" << QStringList{} << "";
}

void TestHistoryBar::searchWhileTyping()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, firstText);
    QLineEdit* pSearch = m_pBar->SearchField();
    // Each key filters at once; an input method gives Chinese as one text.
    if (typed.toLatin1() == typed.toUtf8())
        QTest::keyClicks(pSearch, typed);
    else
        pSearch->insert(typed);
    QCOMPARE(Shown(), shown);
    if (!shown.isEmpty())
        QCOMPARE(m_pBar->Entries()->topLevelItem(0)->child(0)->text(0), firstText);
    pSearch->clear();
    QCOMPARE(Shown().size(), int(std::size(kVisits)));
}

void TestHistoryBar::keyboardOpensAnEntry()
{
    QSignalSpy open(m_pBar, &CHistoryBar::OpenAddress);
    QLineEdit* pSearch = m_pBar->SearchField();
    QTest::keyClicks(pSearch, QStringLiteral("shop"));
    QTest::keyClick(pSearch, Qt::Key_Down);
    QTreeWidget* pTree = m_pBar->Entries();
    QCOMPARE(pTree->currentItem()->data(0, CHistoryBar::kUrlRole).toString(), QStringLiteral("http://shop.example/cart"));
    QTest::keyClick(pTree, Qt::Key_Return);
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0).at(0).toString(), QStringLiteral("http://shop.example/cart"));
    // Enter in the search field opens the first entry found.
    pSearch->setFocus();
    pSearch->clear();
    QTest::keyClicks(pSearch, QStringLiteral("old.example"));
    QTest::keyClick(pSearch, Qt::Key_Return);
    QCOMPARE(open.count(), 2);
    QCOMPARE(open.at(1).at(0).toString(), QStringLiteral("http://old.example/"));
    // Esc empties the field, a second Esc closes the bar.
    pSearch->setFocus();
    QTest::keyClick(pSearch, Qt::Key_Escape);
    QCOMPARE(pSearch->text(), QString());
    QTest::keyClick(pSearch, Qt::Key_Escape);
    QVERIFY(!m_pBar->isVisible());
}

void TestHistoryBar::deleteEntryAndSite()
{
    QTreeWidget* pTree = m_pBar->Entries();
    pTree->setFocus();
    pTree->setCurrentItem(pTree->topLevelItem(0)->child(0));
    // The Delete key removes the entry, from the bar and from the history.
    QTest::keyClick(pTree, Qt::Key_Delete);
    QVERIFY(!Shown().contains(QStringLiteral("http://news.example/today")));
    m_pDatabase->Flush();
    QCOMPARE(m_pHistory->Entries().size(), int(std::size(kVisits)) - 1);
    // The menu, from the menu key, deletes the whole site of the current entry.
    QTreeWidgetItem* pOlder = pTree->findItems(QStringLiteral("http://news.example/older"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    QVERIFY(pOlder);
    pTree->setCurrentItem(pOlder);
    QTimer::singleShot(0, pTree, [] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QList<QAction*> actions = pMenu->actions();
        QCOMPARE(actions.at(0)->text(), QStringLiteral("删除"));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("删除此网站的全部记录"));
        QCOMPARE(actions.at(3)->text(), QStringLiteral("清除全部历史记录"));
        actions.at(1)->trigger();
        pMenu->close();
    });
    emit pTree->customContextMenuRequested(QPoint(-1, -1));
    QCOMPARE(Shown(), (QStringList{"http://shop.example/cart", "http://docs.example/qt", "http://old.example/"}));
    QCOMPARE(Groups().value(0), QStringLiteral("昨天"));
    m_pDatabase->Flush();
    QCOMPARE(m_pHistory->Entries().size(), 3);
}

void TestHistoryBar::clearAllAsksFirst()
{
    QTreeWidget* pTree = m_pBar->Entries();
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString strAsked;
        AnswerNextBox(answer, &strAsked);
        QTimer::singleShot(0, pTree, [] {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* pClear = pMenu->actions().at(3);
            pMenu->close();
            pClear->trigger();
        });
        emit pTree->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(strAsked, QStringLiteral("要清除全部历史记录吗？这无法撤消。"));
        m_pDatabase->Flush();
        const int nLeft = answer == QMessageBox::No ? int(std::size(kVisits)) : 0;
        QCOMPARE(Shown().size(), nLeft);
        QCOMPARE(m_pHistory->Entries().size(), nLeft);
    }
}

LUMO_TEST_MAIN(TestHistoryBar)
#include "tst_historybar.moc"
