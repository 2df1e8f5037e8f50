#include "serviceget.h"

#include "obhttpdown.h"

namespace {

// The answers are small XML documents: read in pieces of 1 KiB into a buffer growing by 10 KiB.
constexpr int kInitialSize = 10240;
constexpr int kGrowBy = 10240;
constexpr int kChunkSize = 1024;
// A page of the product list is a few KiB; an answer beyond this is no answer of the service.
constexpr qint64 kMaxAnswerBytes = 4 * 1024 * 1024;

// Stops reading once the body passes the bound, before it fills the memory.
class CBoundedRead final : public CObHttpDown
{
public:
    using CObHttpDown::CObHttpDown;
    bool OnProgress(qint64, qint64 current) override { return current <= kMaxAnswerBytes; }
};

} // namespace

namespace ServiceApi {

std::optional<QByteArray> ServiceGet(const QString &url, SecureRefusal *refusal)
{
    CBoundedRead http(QString::fromLatin1(kAgentName));
    const bool requested = http.Request(url, true);
    if (refusal)
        *refusal = http.Refusal();
    if (!requested)
        return std::nullopt;
    auto body = http.ReadAll(kInitialSize, kGrowBy, true, kChunkSize);
    if (!body || body->size() <= 1)
        return std::nullopt;
    return body;
}

} // namespace ServiceApi
