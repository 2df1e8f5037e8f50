#include "serviceget.h"

#include "obhttpdown.h"
#include "xmldocument.h"

namespace {

// The answers are small XML documents: read in pieces of 1 KiB into a buffer growing by 10 KiB.
constexpr int kInitialSize = 10240;
constexpr int kGrowBy = 10240;
constexpr int kChunkSize = 1024;

} // namespace

namespace ServiceApi {

std::optional<QByteArray> ServiceGet(const QString &url)
{
    CObHttpDown http(QString::fromLatin1(kAgentName));
    if (!http.Request(url, true))
        return std::nullopt;
    auto body = http.ReadAll(kInitialSize, kGrowBy, false, kChunkSize);
    if (!body || body->size() <= 1)
        return std::nullopt;
    return body;
}

bool ServiceGetXml(const QString &url, NvXml::CXmlDocument &document)
{
    const auto body = ServiceGet(url);
    if (!body || !document.LoadXml(QString::fromUtf8(*body)))
        return false;
    document.SetRoot(document.GetRoot());
    return true;
}

} // namespace ServiceApi
