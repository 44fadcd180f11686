// A page's choices about its dialogs and prints are kept per origin: the engine names a
// dialog's origin with a path, a print names the page's address; both are one origin.
#include <QtTest>

#include "browser/PageDialogs.h"

class TstPageDialogOrigin : public QObject {
    Q_OBJECT

private slots:
    void key_data()
    {
        QTest::addColumn<QString>("strAddress");
        QTest::addColumn<QString>("strKey");
        QTest::newRow("dialog origin") << QStringLiteral("http://127.0.0.1:8080/") << QStringLiteral("http://127.0.0.1:8080");
        QTest::newRow("bare origin") << QStringLiteral("http://127.0.0.1:8080") << QStringLiteral("http://127.0.0.1:8080");
        QTest::newRow("page address") << QStringLiteral("https://example.com/a/b.html?q=1#top")
                                      << QStringLiteral("https://example.com");
        QTest::newRow("user left out") << QStringLiteral("https://me:secret@example.com/") << QStringLiteral("https://example.com");
        QTest::newRow("other port") << QStringLiteral("http://127.0.0.1:8081/") << QStringLiteral("http://127.0.0.1:8081");
        QTest::newRow("other host") << QStringLiteral("http://localhost:8080/") << QStringLiteral("http://localhost:8080");
    }
    void key()
    {
        QFETCH(QString, strAddress);
        QFETCH(QString, strKey);
        QCOMPARE(CPageDialogs::OriginKey(QUrl(strAddress)), strKey);
    }
};

QTEST_GUILESS_MAIN(TstPageDialogOrigin)
#include "tst_pagedialogorigin.moc"
