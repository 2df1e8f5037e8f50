#include "curleasy.h"

namespace {

// libcurl's global state must exist before the first handle, once per process.
void ensureCurlGlobal()
{
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

} // namespace

CurlEasy::CurlEasy()
{
    ensureCurlGlobal();
    m_handle = curl_easy_init();
    if (!m_handle)
        return;
    curl_easy_setopt(m_handle, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(m_handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_handle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // The request target goes out exactly as the caller wrote it ("/../" included).
    curl_easy_setopt(m_handle, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    SetStallSeconds(kDefaultStallSeconds);
}

CurlEasy::~CurlEasy()
{
    if (m_handle)
        curl_easy_cleanup(m_handle);
    curl_slist_free_all(m_headers);
}

void CurlEasy::SetStallSeconds(long seconds)
{
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, seconds);
}

void CurlEasy::AddHeader(const QByteArray &line)
{
    curl_slist *grown = curl_slist_append(m_headers, line.constData());
    if (grown)
        m_headers = grown;
    else
        m_headerLost = true;
}

bool CurlEasy::ApplyHeaders()
{
    return !m_headerLost && curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_headers) == CURLE_OK;
}

QString CurlEasy::ErrorText(CURLcode code) const
{
    return QString::fromUtf8(m_error[0] ? m_error : curl_easy_strerror(code));
}
