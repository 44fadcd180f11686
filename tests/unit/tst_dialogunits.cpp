// Dialog templates in dialog units: the conversion to pixels and the choice of the
// dialog's font when the template's face is missing.
#include <QtTest>

#include "platform/dialogs/DialogUnits.h"

class TestDialogUnits : public QObject {
    Q_OBJECT
private slots:
    void mapDialogRect_data();
    void mapDialogRect();
    void fontFamily_data();
    void fontFamily();
};

void TestDialogUnits::mapDialogRect_data()
{
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QSize>("base");
    QTest::addColumn<QRect>("pixels");

    // Both edges are converted and truncated, so the size is the difference of the edges,
    // not the converted size.
    QTest::newRow("link of the About box") << QRect(39, 59, 104, 10) << QSize(7, 16) << QRect(68, 118, 182, 20);
    QTest::newRow("About box") << QRect(0, 0, 235, 93) << QSize(7, 16) << QRect(0, 0, 411, 186);
    QTest::newRow("odd height unit") << QRect(40, 25, 112, 8) << QSize(6, 13) << QRect(60, 40, 168, 13);
    QTest::newRow("edges truncated apart") << QRect(1, 1, 1, 1) << QSize(7, 13) << QRect(1, 1, 2, 2);
}

void TestDialogUnits::mapDialogRect()
{
    QFETCH(QRect, units);
    QFETCH(QSize, base);
    QFETCH(QRect, pixels);
    QCOMPARE(MapDialogRect(units, base), pixels);
}

void TestDialogUnits::fontFamily_data()
{
    QTest::addColumn<QStringList>("all");
    QTest::addColumn<QStringList>("chinese");
    QTest::addColumn<QString>("chosen");

    const QString strFace = QStringLiteral("宋体");
    QTest::newRow("the face itself") << QStringList{"DejaVu Sans", strFace, "AR PL UMing CN"}
                                     << QStringList{strFace, "AR PL UMing CN"} << strFace;
    QTest::newRow("a Song face first") << QStringList{"Noto Sans CJK SC", "Noto Serif CJK SC", "Song Ti"}
                                       << QStringList{"Noto Sans CJK SC", "Noto Serif CJK SC", "Song Ti"}
                                       << QStringLiteral("Song Ti");
    QTest::newRow("then a Ming face") << QStringList{"WenQuanYi Micro Hei", "AR PL UMing CN"}
                                      << QStringList{"WenQuanYi Micro Hei", "AR PL UMing CN"}
                                      << QStringLiteral("AR PL UMing CN");
    QTest::newRow("then a serif face, never a sans one")
        << QStringList{"Noto Sans CJK SC", "Noto Serif CJK SC"} << QStringList{"Noto Sans CJK SC", "Noto Serif CJK SC"}
        << QStringLiteral("Noto Serif CJK SC");
    QTest::newRow("then any but a monospaced one")
        << QStringList{"WenQuanYi Micro Hei Mono", "WenQuanYi Micro Hei"}
        << QStringList{"WenQuanYi Micro Hei Mono", "WenQuanYi Micro Hei"} << QStringLiteral("WenQuanYi Micro Hei");
    QTest::newRow("a monospaced one rather than none") << QStringList{"WenQuanYi Micro Hei Mono"}
                                                       << QStringList{"WenQuanYi Micro Hei Mono"}
                                                       << QStringLiteral("WenQuanYi Micro Hei Mono");
    QTest::newRow("no Chinese font: the face, for the font system") << QStringList{"DejaVu Sans"} << QStringList()
                                                                    << strFace;
}

void TestDialogUnits::fontFamily()
{
    QFETCH(QStringList, all);
    QFETCH(QStringList, chinese);
    QFETCH(QString, chosen);
    QCOMPARE(DialogFontFamily(QStringLiteral("宋体"), all, chinese), chosen);
}

QTEST_GUILESS_MAIN(TestDialogUnits)

#include "tst_dialogunits.moc"
