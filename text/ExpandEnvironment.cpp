#include "text/ExpandEnvironment.h"

#include <cstring>

QByteArray ExpandEnvironmentText(const QByteArray& source)
{
    QByteArray result;
    int nPos = 0;
    while (nPos < source.size()) {
        const int nOpen = source.indexOf('%', nPos);
        const int nClose = nOpen < 0 ? -1 : source.indexOf('%', nOpen + 1);
        if (nClose < 0) {
            result += source.mid(nPos);
            break;
        }
        result += source.mid(nPos, nOpen - nPos);
        const QByteArray name = source.mid(nOpen + 1, nClose - nOpen - 1);
        if (!name.isEmpty() && qEnvironmentVariableIsSet(name.constData())) {
            result += qgetenv(name.constData());
            nPos = nClose + 1;
        } else {
            // The closing "%" may open the next reference.
            result += source.mid(nOpen, nClose - nOpen);
            nPos = nClose;
        }
    }
    return result;
}

DWORD ExpandEnvironmentStrings(const char* pszSource, char* pszDest, DWORD nSize)
{
    if (!pszSource)
        return 0;
    const QByteArray result = ExpandEnvironmentText(QByteArray(pszSource));
    const DWORD nNeeded = DWORD(result.size()) + 1;
    if (pszDest && nNeeded <= nSize)
        std::memcpy(pszDest, result.constData(), nNeeded);
    return nNeeded;
}
