#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "support/LumoTestMain.h"
#include "platform/startup/Translations.h"

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void standardButtonsSpeakChinese();
};

// The program's notices carry Qt's own OK button; it must read as the rest of the
// interface does.
void TestTranslations::standardButtonsSpeakChinese()
{
    QVERIFY(InstallQtTranslations(QLocale(QLocale::Chinese, QLocale::China)));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lumo"), QStringLiteral("text"), QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

LUMO_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
