#include "browser/TypedUrlHistory.h"

#include "text/Trace.h"
#include "registry/RegistryKey.h"

namespace {
// The reader's buffer, terminator included: a longer value would end the list there.
constexpr int kValueBufferSize = 2048;

QByteArray ValueName(int n)
{
    return "url" + QByteArray::number(n);
}
}  // namespace

QStringList CTypedUrlHistory::Updated(const QStringList& astrList, const QString& strEntered)
{
    if (strEntered.trimmed().isEmpty())
        return astrList;
    QStringList astrUpdated{strEntered};
    for (const QString& strOld : astrList) {
        if (astrUpdated.size() >= kMaxValues)
            break;
        if (strOld != strEntered)
            astrUpdated << strOld;
    }
    return astrUpdated;
}

QStringList CTypedUrlHistory::Read()
{
    QStringList astrList;
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, kKey))
        return astrList;
    QString strURL;
    for (int n = 1; n <= kMaxValues; ++n) {
        if (!key.ReadString(ValueName(n).constData(), strURL, kValueBufferSize))
            break;
        astrList << strURL;
    }
    return astrList;
}

bool CTypedUrlHistory::Record(const QString& strEntered)
{
    // The reader would stop at a value longer than its buffer and lose every value after it.
    if (strEntered.toUtf8().size() >= kValueBufferSize)
        return false;
    const QStringList astrOld = Read();
    const QStringList astrNew = Updated(astrOld, strEntered);
    if (astrNew == astrOld)
        return true;
    if (CRegistryKey::CreateKey(HKEY_CURRENT_USER, kKey, nullptr) != 1) {
        AfxTrace("%s", "Typed-address history cannot be created\n");
        return false;
    }
    CRegistryKey key;
    if (!key.Open(HKEY_CURRENT_USER, kKey))
        return false;
    // Only the values whose text changes are written: the usual entry moves one address
    // up and leaves the rest of the file alone.
    for (int i = 0; i < astrNew.size(); ++i) {
        if (i < astrOld.size() && astrOld.at(i) == astrNew.at(i))
            continue;
        if (!key.WriteString(ValueName(i + 1).constData(), astrNew.at(i).toUtf8().constData())) {
            AfxTrace("Typed-address history not written: error %s\n", QByteArray::number(uint(key.LastError())).constData());
            return false;
        }
    }
    return true;
}
