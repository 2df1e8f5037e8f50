#include "updater/obhttpdnthread.h"

#include "service/obhttpdown.h"

#include <QFile>

#include <algorithm>
#include <system_error>
#include <vector>

namespace {

const QString kHttpPrefix = QStringLiteral("http://");
constexpr int kDefaultPort = 80;

} // namespace

CObHttpDnThread::Address CObHttpDnThread::ParseUrl(const QString &url)
{
    QString rest = url;
    if (url.size() > kHttpPrefix.size() && url.first(kHttpPrefix.size()).compare(kHttpPrefix, Qt::CaseInsensitive) == 0)
        rest = url.mid(kHttpPrefix.size());
    Address address;
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString hostAndPort = slash < 0 ? rest : rest.left(slash);
    address.object = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
    const qsizetype colon = hostAndPort.lastIndexOf(QLatin1Char(':'));
    address.host = colon < 0 ? hostAndPort : hostAndPort.left(colon);
    // A port text without digits gives 0, which connects to the default port.
    address.port = colon < 0 ? kDefaultPort : HttpAddress::LeadingPort(QStringView(hostAndPort).mid(colon + 1));
    return address;
}

CObHttpDnThread::CObHttpDnThread(
    const QString &url, const QString &localPath, qint64 maxBytes, qint64 userValue, int chunkSize)
    : m_url(url)
    , m_localPath(localPath)
    , m_maxBytes(maxBytes)
    , m_userValue(userValue)
    , m_chunkSize(chunkSize)
    , m_http(std::make_unique<CObHttpDown>(QString::fromLatin1(kAgentName)))
{
    m_http->SetDirectConnection(true);
}

CObHttpDnThread::~CObHttpDnThread()
{
    Stop();
    Wait();
}

bool CObHttpDnThread::Start()
{
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

void CObHttpDnThread::Stop()
{
    m_stop = true;
    m_http->m_bCancel = true; // ends a wait for the next bytes at once
}

void CObHttpDnThread::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CObHttpDnThread::Post(Notify code)
{
    emit Notified(code, m_userValue);
}

void CObHttpDnThread::Run()
{
    if (m_stallSeconds > 0)
        m_http->SetStallTimeout(m_stallSeconds);
    const bool downloaded = Download();
    m_http->Close();
    Post(downloaded ? kComplete : kFailed);
}

bool CObHttpDnThread::Download()
{
    CObHttpDown &http = *m_http;
    QFile file(m_localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The address is rebuilt in the one form the HTTP client reads the same way.
    const Address address = ParseUrl(m_url);
    const QString url = kHttpPrefix + address.host + QLatin1Char(':') + QString::number(address.port) + address.object;
    if (m_stop || !http.Request(url, true) || m_stop)
        return false;
    m_total = http.GetContentLength();
    Post(kConnected);
    std::vector<char> chunk(static_cast<size_t>(m_chunkSize));
    while (!m_stop && m_received < m_maxBytes) {
        const qint64 read = http.ReadSome(chunk.data(), std::min<qint64>(m_chunkSize, m_maxBytes - m_received));
        if (read < 0)
            return false;
        if (read == 0)
            break;
        if (file.write(chunk.data(), read) != read)
            return false;
        m_received += read;
        Post(kChunkWritten);
    }
    return file.flush() && !m_stop;
}
