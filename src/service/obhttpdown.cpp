/*
 * Performs one HTTP request and lets the caller pull the body afterwards. Request parses the
 * address, has prepare set up a new curl handle, starts a reader on it and accepts only a 2xx
 * status. ReadAll, ReadStream and ReadLimited then draw the body through readChunk until it
 * returns 0 for the end or a negative value for a failure. m_contentLength holds the announced
 * length until a complete read replaces it with the bytes counted. FetchUrl and FetchLimited wrap
 * the whole sequence for a single GET.
 */
#include "obhttpdown.h"

#include "curleasy.h"
#include "curlpullreader.h"
#include "support/textcodec.h"

#include <algorithm>

namespace {

// The form POST header lines, in the order the service has always received them.
const QByteArray kFormAccept = "Accept: text/*";
const QByteArray kFormUserAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0;* Windows NT)";
const QByteArray kFormContentType = "Content-type: application/x-www-form-urlencoded";
const QByteArray kFormContentLength = "Content-length: ";
// Every request asks caches on the way for a fresh answer from the origin server.
const QByteArray kNoCache = "Pragma: no-cache";
// libcurl would otherwise announce large bodies with "Expect: 100-continue" and wait for a go-ahead.
const QByteArray kNoExpect = "Expect:";
// A chain of redirections longer than this is a loop, not a way to the answer.
constexpr long kMaxRedirections = 30;
// ReadAll serves the short answers of the service and is not cancelled.
const std::atomic<bool> kNeverCancelled {false};
// Small answers (a version file) are read in pieces of 1 KiB.
constexpr int kSmallAnswerChunk = 1024;

} // namespace

CObHttpDown::CObHttpDown(const QString &agent)
    : m_agent(agent)
    , m_stallSeconds(int(CurlEasy::kDefaultStallSeconds))
    , m_connectSeconds(int(CurlEasy::kConnectTimeoutSeconds))
{ }

// Must be called before Request, because prepare copies the three limits into the curl handle.
void CObHttpDown::SetQuickAnswerLimits()
{
    m_connectSeconds = int(CurlEasy::kQuickConnectSeconds);
    m_stallSeconds = int(CurlEasy::kQuickStallSeconds);
    m_wholeSeconds = int(CurlEasy::kQuickWholeSeconds);
}

CObHttpDown::~CObHttpDown()
{
    Close();
}

void CObHttpDown::AddPostArg(const QString &name, const QString &value)
{
    m_args.push_back({name, value});
}

bool CObHttpDown::Request(const QString &url, bool isGet)
{
    Close();
    // Reset separately because Close leaves the refusal alone, so that it can still be asked for
    // after a failed request.
    m_refusal = SecureRefusal::None;
    const std::optional<HttpAddress> address = HttpAddress::Parse(url);
    // An address that cannot be parsed leaves a default one here, not that of the previous
    // request.
    m_address = address.value_or(HttpAddress());
    if (!address || !prepare(isGet)) {
        Close();
        return false;
    }
    m_reader = std::make_unique<CurlPullReader>(*m_easy);
    // A failed start counts as status 0, so the range check below handles it together with refused
    // statuses.
    const long status = m_reader->Start(m_bCancel) ? m_reader->StatusCode() : 0;
    // Has to be read before the Close below, which destroys m_easy.
    m_refusal = m_easy->RefusalOf(m_reader->Result());
    if (status < 200 || status > 299) {
        Close();
        return false;
    }
    // A negative length is stored as 0, so the hooks and ReadLimited see 0 when no length is
    // known.
    m_contentLength = std::max<qint64>(m_reader->ContentLength(), 0);
    return true;
}

bool CObHttpDown::prepare(bool isGet)
{
    m_easy = std::make_unique<CurlEasy>();
    if (!m_easy->IsValid())
        return false;
    CURL *curl = m_easy->handle();
    m_easy->SetUrl(m_address);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, m_agent.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirections);
    m_easy->SetStallSeconds(m_stallSeconds);
    m_easy->SetConnectSeconds(m_connectSeconds);
    m_easy->SetWholeSeconds(m_wholeSeconds);
    if (m_direct)
        curl_easy_setopt(curl, CURLOPT_PROXY, ""); // an empty proxy overrides the environment's
    m_easy->AddHeader(kNoCache);
    if (!isGet) {
        // libcurl does not copy what CURLOPT_POSTFIELDS points to, so the body lives in a member
        // and must stay unchanged until the transfer is over.
        m_body = formBody();
        m_easy->AddHeader(kFormAccept);
        m_easy->AddHeader(kFormUserAgent);
        m_easy->AddHeader(kFormContentType);
        // Counts the bytes after conversion to the code page, which can differ from the number of
        // characters.
        m_easy->AddHeader(kFormContentLength + QByteArray::number(m_body.size()));
        m_easy->AddHeader(kNoExpect);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_body.constData());
    }
    return m_easy->ApplyHeaders();
}

// "name=value&name=value", written as the values stand (callers encode where needed), in the
// user's code page.
QByteArray CObHttpDown::formBody() const
{
    QString text;
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('&');
        text += m_args[i].name + QLatin1Char('=') + m_args[i].value;
    }
    return TextCodec::toUserCodePage(text);
}

bool CObHttpDown::OnProgress(qint64, qint64)
{
    return true;
}

bool CObHttpDown::OnReceive(qint64, qint64, const char *, int)
{
    return true;
}

qint64 CObHttpDown::readChunk(char *data, qint64 maxBytes, const std::atomic<bool> &cancel)
{
    // Without a reader, before a successful Request or after Close, every read fails instead of
    // looking like an empty body.
    return m_reader ? m_reader->Read(data, maxBytes, cancel) : -1;
}

std::optional<QByteArray> CObHttpDown::ReadAll(int initialSize, int growBy, bool notify, int chunkSize)
{
    if (initialSize < 0 || growBy < 1 || chunkSize < 1)
        return std::nullopt;
    QByteArray buffer(initialSize, Qt::Uninitialized);
    qint64 position = 0;
    for (;;) {
        // With the sizes FetchUrl passes, the 20480-byte buffer grows to 40960 once more than
        // 19456 bytes are filled. As growBy is at least 1, there is always room for a byte, so a
        // read of 0 can only mean the end. When growBy is smaller than chunkSize, the next read is
        // cut to the space there is.
        if (buffer.size() - position < chunkSize)
            buffer.resize(buffer.size() + growBy);
        const qint64 wanted = std::min<qint64>(chunkSize, buffer.size() - position);
        const qint64 read = readChunk(buffer.data() + position, wanted, kNeverCancelled);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        position += read;
        // The total passed is 0 when no length was announced, so an override must not divide by it
        // unchecked.
        if (notify && !OnProgress(m_contentLength, position))
            return std::nullopt;
    }
    m_contentLength = position;
    buffer.truncate(position);
    return buffer;
}

bool CObHttpDown::ReadStream(int chunkSize)
{
    if (chunkSize < 1)
        return false;
    // The buffer is reused for each piece, so bytes of an earlier one may follow a shorter one;
    // OnReceive has to go by the length it is given.
    std::vector<char> chunk(size_t(chunkSize) + 1);
    qint64 total = 0;
    while (!m_bCancel) {
        const qint64 read = readChunk(chunk.data(), chunkSize, m_bCancel);
        if (read < 0)
            return false;
        if (read == 0) {
            m_contentLength = total;
            return true;
        }
        total += read;
        if (!OnReceive(m_contentLength, total, chunk.data(), int(read)))
            return false;
    }
    // Reached only through a cancel, which therefore counts as a failure even if pieces were
    // already delivered.
    return false;
}

qint64 CObHttpDown::ReadSome(char *data, qint64 maxBytes)
{
    // A cancel is reported ahead of an empty request, so -1 wins over 0 when both apply.
    if (m_bCancel || maxBytes < 1)
        return m_bCancel ? -1 : 0;
    return readChunk(data, maxBytes, m_bCancel);
}

std::optional<QByteArray> CObHttpDown::ReadLimited(qint64 maxBytes)
{
    // Turns down an answer announced as too long before any of it is read. An unknown length is 0
    // and passes, which is why the loop counts as well.
    if (m_contentLength > maxBytes)
        return std::nullopt;
    QByteArray body;
    for (;;) {
        const qsizetype position = body.size();
        body.resize(position + kSmallAnswerChunk);
        const qint64 read = ReadSome(body.data() + position, kSmallAnswerChunk);
        if (read < 0)
            return std::nullopt;
        // Drops the unfilled part of the chunk, so that the size is the exact number of bytes
        // received.
        body.truncate(position + read);
        if (read == 0)
            break;
        // With a limit of 1500, a 3000-byte body of unknown length is given up after the second
        // chunk, at 2048 bytes. A body of exactly 1500 bytes passes and ends on the next read of
        // 0.
        if (body.size() > maxBytes)
            return std::nullopt;
    }
    m_contentLength = body.size();
    return body;
}

void CObHttpDown::Close()
{
    // The order matters: the reader was built on the curl handle, and the handle points into
    // m_body, so each goes before what it uses. The arguments, the address and m_bCancel are kept,
    // so a second POST on the same object sends the earlier arguments again.
    m_reader.reset();
    m_easy.reset();
    m_body.clear();
    m_contentLength = 0;
}

std::optional<QByteArray> FetchUrl(const QString &url)
{
    CObHttpDown http(QStringLiteral("ObHttpDown"));
    if (!http.Request(url, true))
        return std::nullopt;
    // Starts with 20 KiB, grows by the same amount and reads 1 KiB at a time. The total size has
    // no limit here, unlike in FetchLimited.
    return http.ReadAll(20480, 20480, true, 1024);
}

std::optional<QByteArray> FetchLimited(
    const QString &url, const QString &agent, qint64 maxBytes, SecureRefusal *refusal)
{
    CObHttpDown http(agent);
    http.SetQuickAnswerLimits();
    const bool requested = http.Request(url, true);
    // Handed out before the result is decided, so the caller also gets it when the request failed.
    if (refusal)
        *refusal = http.Refusal();
    return requested ? http.ReadLimited(maxBytes) : std::nullopt;
}
