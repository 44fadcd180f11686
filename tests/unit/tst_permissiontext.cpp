// The answer bar's question in words: one kind as its own sentence, several kinds that
// take one answer named together, each once, in the order asked; a kind without words
// gives no question.
#include <QtTest>

#include "browser/PermissionText.h"

Q_DECLARE_METATYPE(QList<EPermission>)

class TstPermissionText : public QObject {
    Q_OBJECT

private slots:
    void question_data()
    {
        QTest::addColumn<QList<EPermission>>("kinds");
        QTest::addColumn<QString>("strOrigin");
        QTest::addColumn<QString>("strQuestion");
        const QString strLocal = QStringLiteral("http://127.0.0.1:8080");
        QTest::newRow("one") << QList<EPermission>{EPermission::Geolocation} << strLocal
                             << QStringLiteral("127.0.0.1 想要获取您的位置信息");
        QTest::newRow("two") << QList<EPermission>{EPermission::Geolocation, EPermission::Notifications} << strLocal
                             << QStringLiteral("127.0.0.1 想要获得以下权限：位置信息、通知");
        QTest::newRow("order kept")
            << QList<EPermission>{EPermission::Notifications, EPermission::ClipboardRead, EPermission::Geolocation}
            << QStringLiteral("https://example.com") << QStringLiteral("example.com 想要获得以下权限：通知、读取剪贴板、位置信息");
        QTest::newRow("copies once") << QList<EPermission>{EPermission::Notifications, EPermission::Notifications}
                                     << strLocal << QStringLiteral("127.0.0.1 想要向您发送通知");
        QTest::newRow("no host") << QList<EPermission>{EPermission::Camera, EPermission::Microphone}
                                 << QStringLiteral("file:") << QStringLiteral("file: 想要获得以下权限：摄像头、麦克风");
        QTest::newRow("unknown kind") << QList<EPermission>{EPermission::Geolocation, EPermission::Unsupported}
                                      << strLocal << QString();
        QTest::newRow("none") << QList<EPermission>{} << strLocal << QString();
    }
    void question()
    {
        QFETCH(QList<EPermission>, kinds);
        QFETCH(QString, strOrigin);
        QFETCH(QString, strQuestion);
        QCOMPARE(PermissionQuestion(kinds, QUrl(strOrigin)), strQuestion);
    }
};

QTEST_GUILESS_MAIN(TstPermissionText)
#include "tst_permissiontext.moc"
