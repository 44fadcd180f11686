#include "platform/dialogs/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>

QSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int nLetters = metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    return QSize((nLetters / 26 + 1) / 2, metrics.height());
}

QRect MapDialogRect(const QRect& rectUnits, const QSize& baseUnits)
{
    const int cx = baseUnits.width();
    const int cy = baseUnits.height();
    const int nLeft = rectUnits.x() * cx / 4;
    const int nTop = rectUnits.y() * cy / 8;
    const int nRight = (rectUnits.x() + rectUnits.width()) * cx / 4;
    const int nBottom = (rectUnits.y() + rectUnits.height()) * cy / 8;
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}

QString DialogFontFamily(const QString& strFace, const QStringList& allFamilies,
                         const QStringList& chineseFamilies)
{
    if (allFamilies.contains(strFace, Qt::CaseInsensitive))
        return strFace;
    for (const char* pszHint : {"song", "ming", "serif"}) {
        for (const QString& strFamily : chineseFamilies) {
            if (strFamily.contains(QLatin1String(pszHint), Qt::CaseInsensitive)
                && !strFamily.contains(QLatin1String("sans"), Qt::CaseInsensitive))
                return strFamily;
        }
    }
    // A monospaced face would make the dialog's proportional texts look odd.
    for (const QString& strFamily : chineseFamilies) {
        if (!strFamily.contains(QLatin1String("mono"), Qt::CaseInsensitive))
            return strFamily;
    }
    return chineseFamilies.isEmpty() ? strFace : chineseFamilies.first();
}

QFont DialogFont(const char* pszFaceName, int nPointSize)
{
    const QString strFamily = DialogFontFamily(QString::fromUtf8(pszFaceName), QFontDatabase::families(),
                                               QFontDatabase::families(QFontDatabase::SimplifiedChinese));
    QFont font(strFamily);
    font.setPointSize(nPointSize);
    return font;
}
