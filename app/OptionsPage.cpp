#include "app/OptionsPage.h"

#include <QRegularExpression>

#include "res/StringTable.h"

QString PlainLabel(UINT nID, int nLine)
{
    QString strLabel = ResourceStringLine(nID, nLine);
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    strLabel.remove(mnemonic);
    strLabel.remove(QLatin1Char('&'));
    while (strLabel.endsWith(QStringLiteral("：")) || strLabel.endsWith(QLatin1Char(':')))
        strLabel.chop(1);
    return strLabel.trimmed();
}

COptionsPage::Problem COptionsPage::WriteProblem(const OptionWrite& write, const QString& strSetting, QWidget* pField)
{
    if (write.dwError != ERROR_SUCCESS)
        return {ResourceString(IDS_SETTING_NOT_SAVED).arg(strSetting).arg(write.dwError), pField};
    if (!write.bReadBack)
        return {ResourceString(IDS_SETTING_NOT_READ_BACK).arg(strSetting), pField};
    return {};
}
