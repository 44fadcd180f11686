#include "browser/FavoriteFile.h"

#include <QDir>
#include <QSaveFile>

namespace {
const QString kExtension = QStringLiteral(".url");

// The longest start of strName whose UTF-8 takes at most nBytes, never half a character
// (nor half a surrogate pair).
QString CutToBytes(const QString& strName, int nBytes)
{
    QString strCut;
    int nUsed = 0;
    for (qsizetype i = 0; i < strName.size(); ++i) {
        const qsizetype nLength = strName.at(i).isHighSurrogate() && i + 1 < strName.size() ? 2 : 1;
        const QString strChar = strName.mid(i, nLength);
        const int nCharBytes = int(strChar.toUtf8().size());
        if (nUsed + nCharBytes > nBytes)
            break;
        strCut += strChar;
        nUsed += nCharBytes;
        i += nLength - 1;
    }
    return strCut;
}

QString Cleaned(const QString& strText)
{
    QString strClean;
    for (const QChar ch : strText) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.category() == QChar::Other_Control)
            continue;
        strClean += ch;
    }
    strClean = strClean.simplified();
    while (strClean.startsWith(QLatin1Char('.')) || strClean.startsWith(QLatin1Char(' ')))
        strClean.remove(0, 1);
    return CutToBytes(strClean, CFavoriteFile::kMaxFileNameBytes - int(kExtension.size())).trimmed();
}
}  // namespace

QString CFavoriteFile::NameFor(const QString& strTitle, const QString& strHost)
{
    const QString strName = Cleaned(strTitle);
    if (!strName.isEmpty())
        return strName;
    const QString strFromHost = Cleaned(strHost);
    return strFromHost.isEmpty() ? QStringLiteral("网页") : strFromHost;
}

QByteArray CFavoriteFile::Content(const QString& strUrl)
{
    QString strLine = strUrl;
    strLine.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return "[InternetShortcut]\r\nURL=" + strLine.toUtf8() + "\r\n";
}

QString CFavoriteFile::PathFor(const QString& strFolder, const QString& strName)
{
    return QDir(strFolder).filePath(strName + kExtension);
}

bool CFavoriteFile::Write(const QString& strFolder, const QString& strName, const QString& strUrl, QString* pstrError)
{
    if (!QDir().mkpath(strFolder)) {
        if (pstrError)
            *pstrError = QStringLiteral("无法创建文件夹 %1").arg(strFolder);
        return false;
    }
    QSaveFile file(PathFor(strFolder, strName));
    if (!file.open(QIODevice::WriteOnly) || file.write(Content(strUrl)) < 0 || !file.commit()) {
        if (pstrError)
            *pstrError = file.errorString();
        return false;
    }
    return true;
}
