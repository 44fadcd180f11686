#include "browser/FreeFileName.h"

#include <QDir>

namespace {
// "archive.tar.gz" keeps its whole ending; a leading dot is part of the stem.
qsizetype EndingAt(const QString& strName)
{
    static const QStringList kDoubleEndings = {QStringLiteral(".tar.gz"), QStringLiteral(".tar.bz2"),
                                               QStringLiteral(".tar.xz"), QStringLiteral(".tar.zst")};
    for (const QString& strEnding : kDoubleEndings) {
        if (strName.size() > strEnding.size() && strName.endsWith(strEnding, Qt::CaseInsensitive))
            return strName.size() - strEnding.size();
    }
    const qsizetype nDot = strName.lastIndexOf(QLatin1Char('.'));
    return nDot > 0 ? nDot : strName.size();
}
}  // namespace

QString FreeFileName(const QString& strFolder, const QString& strName, const std::function<bool(const QString&)>& isTaken)
{
    const QDir folder(strFolder);
    QString strPath = folder.filePath(strName);
    const qsizetype nEnding = EndingAt(strName);
    for (int n = 1; isTaken(strPath) && n < 10000; ++n)
        strPath = folder.filePath(strName.left(nEnding) + QStringLiteral(" (%1)").arg(n) + strName.mid(nEnding));
    return strPath;
}
