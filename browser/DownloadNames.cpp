#include "browser/DownloadNames.h"

#include <QDir>
#include <QFile>

#include "text/AnsiText.h"
#include "text/XdgFolders.h"

namespace {
// A Chinese character takes three bytes in UTF-8.
constexpr int kMaxNameBytes = kMaxDownloadNameBytes;

// What a name in GBK decodes to when it is one: ideographs, the full-width forms and the
// CJK punctuation, which is what Chinese file names hold beyond ASCII.
bool IsChineseText(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x3000 && u <= 0x303F)
        || (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0x2000 && u <= 0x206F);
}

bool IsUnwantedChar(QChar c)
{
    // Control and format characters (line breaks, tabs, bidirectional overrides that
    // make "txt.exe" read as "exe.txt"), separators of lines and paragraphs.
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// Shortens the name before its extension, which tells the desktop what the file is.
QString TrimToBytes(const QString& strName)
{
    if (strName.toUtf8().size() <= kMaxNameBytes)
        return strName;
    const int nDot = int(strName.lastIndexOf(QLatin1Char('.')));
    const bool bKeepExtension = nDot > 0 && strName.size() - nDot <= 16;
    QString strBase = bKeepExtension ? strName.left(nDot) : strName;
    const QString strExtension = bKeepExtension ? strName.mid(nDot) : QString();
    while (!strBase.isEmpty() && (strBase + strExtension).toUtf8().size() > kMaxNameBytes) {
        strBase.chop(1);
        if (!strBase.isEmpty() && strBase.back().isHighSurrogate())
            strBase.chop(1);
    }
    return strBase + strExtension;
}

// A value of user-dirs.dirs or of the environment: "$HOME/path", "$HOME" or "/path",
// with the shell's backslash escapes inside the quotes; empty for any other form.
QString FolderOfValue(QString strValue, const QString& strHome)
{
    strValue = strValue.trimmed();
    if (strValue.size() >= 2 && strValue.startsWith(QLatin1Char('"')) && strValue.endsWith(QLatin1Char('"')))
        strValue = strValue.mid(1, strValue.size() - 2);
    QString strUnescaped;
    for (int i = 0; i < strValue.size(); ++i) {
        if (strValue.at(i) == QLatin1Char('\\') && i + 1 < strValue.size())
            ++i;
        strUnescaped += strValue.at(i);
    }
    if (strUnescaped == QLatin1String("$HOME"))
        return strHome;
    if (strUnescaped.startsWith(QLatin1String("$HOME/")))
        return QDir::cleanPath(strHome + strUnescaped.mid(5));
    if (strUnescaped.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(strUnescaped);
    return QString();
}
}  // namespace

QString CleanDownloadName(const QString& strSuggested)
{
    QString strName = strSuggested;
    const int nSlash = int(qMax(strName.lastIndexOf(QLatin1Char('/')), strName.lastIndexOf(QLatin1Char('\\'))));
    if (nSlash >= 0)
        strName = strName.mid(nSlash + 1);
    strName.removeIf(IsUnwantedChar);
    int nStart = 0;
    while (nStart < strName.size()
           && (strName.at(nStart) == QLatin1Char('.') || strName.at(nStart) == QLatin1Char('-') || strName.at(nStart).isSpace()))
        ++nStart;
    strName = strName.mid(nStart).trimmed();
    return TrimToBytes(strName);
}

QString NameFromRawHeaderBytes(const QString& strEngineName)
{
    bool bHigh = false;
    for (const QChar c : strEngineName) {
        if (c.unicode() > 0xFF)
            return strEngineName;
        bHigh = bHigh || c.unicode() >= 0x80;
    }
    if (!bHigh)
        return strEngineName;
    const QByteArray bytes = strEngineName.toLatin1();
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    const QString strGbk = DecodeText(bytes, TextEncoding::Gbk);
    for (const QChar c : strGbk) {
        if (c.unicode() >= 0x80 && !IsChineseText(c))
            return strEngineName;
    }
    return strGbk;
}

QString ProposedDownloadName(const QStringList& candidates)
{
    for (const QString& strCandidate : candidates) {
        const QString strName = CleanDownloadName(strCandidate);
        if (!strName.isEmpty())
            return strName;
    }
    return QStringLiteral("download");
}

QString DownloadFolderFrom(const QString& strUserDirsText, const QString& strEnvironmentValue, const QString& strHome)
{
    // The file is meant to be sourced by a shell, so its last assignment wins.
    QString strFromFile;
    const QStringList lines = strUserDirsText.split(QLatin1Char('\n'));
    for (const QString& strLine : lines) {
        const QString strTrimmed = strLine.trimmed();
        if (strTrimmed.startsWith(QLatin1Char('#')) || !strTrimmed.startsWith(QLatin1String("XDG_DOWNLOAD_DIR=")))
            continue;
        const QString strFolder = FolderOfValue(strTrimmed.mid(17), strHome);
        if (!strFolder.isEmpty())
            strFromFile = strFolder;
    }
    if (!strFromFile.isEmpty())
        return strFromFile;
    const QString strFromEnvironment = FolderOfValue(strEnvironmentValue, strHome);
    if (!strFromEnvironment.isEmpty())
        return strFromEnvironment;
    return QDir::cleanPath(strHome + QStringLiteral("/Downloads"));
}

QString UserDownloadFolder()
{
    QFile file(XdgConfigHome() + QStringLiteral("/user-dirs.dirs"));
    const QString strText = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    const QString strFolder = DownloadFolderFrom(strText, qEnvironmentVariable("XDG_DOWNLOAD_DIR"), QDir::homePath());
    QDir().mkpath(strFolder);
    return strFolder;
}
