#include "curleasy.h"

#include "httpaddress.h"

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

// Where Debian keeps the system's certificates one by one; naming an extra authority file replaces
// libcurl's default bundle, so the store must then be named as a folder to stay trusted.
constexpr const char *kSystemCertificateFolder = "/etc/ssl/certs";

QByteArray &extraCaFile()
{
    static QByteArray path;
    return path;
}

// The failures that mean the service could not be reached securely, which the seller hears in
// words of their own rather than libcurl's.
struct RefusalRow
{
    CURLcode code;
    SecureRefusal refusal;
    bool fromSecureOnly; // the code means a refusal only for a transfer that started at https
};
constexpr RefusalRow kRefusals[] = {
    // An unknown issuer, another host's name, an expired certificate.
    {CURLE_PEER_FAILED_VERIFICATION, SecureRefusal::Identity, false},
    // The authority named to verify the certificate by cannot be read.
    {CURLE_SSL_CACERT_BADFILE, SecureRefusal::Identity, false},
    // No handshake: the server answers in plain HTTP, or offers only a protocol version or
    // ciphers this client refuses (TLS 1.0, no encryption at all).
    {CURLE_SSL_CONNECT_ERROR, SecureRefusal::Insecure, false},
    // The address starts out as http or https, so only a redirection can lead to another scheme;
    // from https that is the way to plain HTTP, which is not taken.
    {CURLE_UNSUPPORTED_PROTOCOL, SecureRefusal::Insecure, true},
};

} // namespace

void CurlEasy::SetExtraCaFile(const QString &path)
{
    extraCaFile() = path.toLocal8Bit();
}

QByteArray CurlEasy::ExtraCaFile()
{
    return extraCaFile();
}

SecureRefusal CurlEasy::RefusalOf(CURLcode code) const
{
    for (const RefusalRow &row : kRefusals) {
        if (row.code == code && (m_secure || !row.fromSecureOnly))
            return row.refusal;
    }
    return SecureRefusal::None;
}

QString CurlEasy::RefusalText(SecureRefusal refusal)
{
    switch (refusal) {
    case SecureRefusal::Identity:
        return IdentityFailureText();
    case SecureRefusal::Insecure:
        return InsecureConnectionText();
    case SecureRefusal::None:
        break;
    }
    return {};
}

QString CurlEasy::IdentityFailureText()
{
    return QStringLiteral("서비스의 신원을 확인할 수 없습니다. 인증서를 확인해 주세요.");
}

QString CurlEasy::InsecureConnectionText()
{
    return QStringLiteral("서비스에 안전하게 연결할 수 없습니다.");
}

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
    // TLS 1.2 at least, whatever the system's OpenSSL settings would still allow.
    curl_easy_setopt(m_handle, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!extraCaFile().isEmpty()) {
        curl_easy_setopt(m_handle, CURLOPT_CAINFO, extraCaFile().constData());
        curl_easy_setopt(m_handle, CURLOPT_CAPATH, kSystemCertificateFolder);
    }
    // The request target goes out exactly as the caller wrote it ("/../" included).
    curl_easy_setopt(m_handle, CURLOPT_PATH_AS_IS, 1L);
    SetConnectSeconds(kConnectTimeoutSeconds);
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    SetStallSeconds(kDefaultStallSeconds);
}

CurlEasy::~CurlEasy()
{
    if (m_handle)
        curl_easy_cleanup(m_handle);
    curl_slist_free_all(m_headers);
}

void CurlEasy::SetUrl(const HttpAddress &address)
{
    m_secure = address.secure;
    curl_easy_setopt(m_handle, CURLOPT_URL, address.CurlUrl().constData());
    curl_easy_setopt(m_handle, CURLOPT_REDIR_PROTOCOLS_STR, m_secure ? "https" : "http,https");
}

void CurlEasy::SetStallSeconds(long seconds)
{
    curl_easy_setopt(m_handle, CURLOPT_LOW_SPEED_TIME, seconds);
}

void CurlEasy::SetConnectSeconds(long seconds)
{
    curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT, seconds);
}

void CurlEasy::SetWholeSeconds(long seconds)
{
    curl_easy_setopt(m_handle, CURLOPT_TIMEOUT, seconds);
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
    if (const QString refusal = RefusalText(RefusalOf(code)); !refusal.isEmpty())
        return refusal;
    return QString::fromUtf8(m_error[0] ? m_error : curl_easy_strerror(code));
}
