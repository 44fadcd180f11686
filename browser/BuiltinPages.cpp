#include "browser/BuiltinPages.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

#include "res/Resource.h"
#include "text/Trace.h"

namespace {
// The page of each address, from the program's own resources.
QString ResourceOf(const QUrl& url)
{
    if (url.path() == QLatin1String("start") && !url.hasQuery() && !url.hasFragment())
        return QStringLiteral(":/res/pages/start.html");
    return QString();
}
}  // namespace

UINT CBuiltinPages::CommandOf(const QUrl& url)
{
    return url.toString() == QLatin1String(kOptionsAddress) ? ID_TOOLS_OPTIONS : 0;
}

void CBuiltinPages::Install(QWebEngineProfile* pProfile)
{
    pProfile->installUrlSchemeHandler(kScheme, new CBuiltinPages(pProfile));
}

void CBuiltinPages::requestStarted(QWebEngineUrlRequestJob* pJob)
{
    const QString strResource = ResourceOf(pJob->requestUrl());
    if (strResource.isEmpty() || pJob->requestMethod() != "GET") {
        AfxTrace("No built-in page at %s\n", pJob->requestUrl().toString().toUtf8().constData());
        pJob->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    QFile file(strResource);
    if (!file.open(QIODevice::ReadOnly)) {
        pJob->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    auto* pBuffer = new QBuffer(pJob);
    pBuffer->setData(file.readAll());
    pBuffer->open(QIODevice::ReadOnly);
    pJob->reply("text/html;charset=utf-8", pBuffer);
}
