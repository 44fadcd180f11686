#include "browser/BuiltinPages.h"

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>

#include "res/Resource.h"
#include "text/Trace.h"

namespace {
constexpr const char* kGeneratedPath = "error";
// Far more than the windows a user keeps on error pages at once.
constexpr int kGeneratedKept = 64;

QMap<quint64, QByteArray>& GeneratedPages()
{
    static QMap<quint64, QByteArray> s_pages;
    return s_pages;
}

quint64 GeneratedIdOf(const QUrl& url)
{
    if (url.scheme() != QLatin1String(CBuiltinPages::kScheme) || url.path() != QLatin1String(kGeneratedPath))
        return 0;
    return QUrlQuery(url).queryItemValue(QStringLiteral("id")).toULongLong();
}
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

QUrl CBuiltinPages::AddGeneratedPage(const QString& strHtml)
{
    static quint64 s_nLast = 0;
    QMap<quint64, QByteArray>& pages = GeneratedPages();
    pages.insert(++s_nLast, strHtml.toUtf8());
    while (pages.size() > kGeneratedKept)
        pages.erase(pages.begin());
    return QUrl(QStringLiteral("%1:%2?id=%3").arg(QLatin1String(kScheme), QLatin1String(kGeneratedPath)).arg(s_nLast));
}

bool CBuiltinPages::IsGeneratedPage(const QUrl& url)
{
    return GeneratedIdOf(url) != 0;
}

void CBuiltinPages::requestStarted(QWebEngineUrlRequestJob* pJob)
{
    if (const quint64 nId = GeneratedIdOf(pJob->requestUrl()); nId && GeneratedPages().contains(nId)) {
        auto* pBuffer = new QBuffer(pJob);
        pBuffer->setData(GeneratedPages().value(nId));
        pBuffer->open(QIODevice::ReadOnly);
        pJob->reply("text/html;charset=utf-8", pBuffer);
        return;
    }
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
