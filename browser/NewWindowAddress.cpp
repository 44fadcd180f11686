#include "browser/NewWindowAddress.h"

#include <QStringList>

bool MayPageOpenWindowAt(const QUrl& url)
{
    if (url.isEmpty())
        return true;
    if (!url.isValid())
        return false;
    const QString strScheme = url.scheme().toLower();
    // The engine turns addresses it refuses into "about:blank#blocked"; only the plain
    // empty page is one an opener fills.
    if (strScheme == QLatin1String("about"))
        return url.path() == QLatin1String("blank") && !url.hasQuery() && !url.hasFragment();
    static const QStringList webSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                           QStringLiteral("blob")};
    return webSchemes.contains(strScheme);
}
