#pragma once

#include "securerefusal.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

struct HttpAddress;

// One libcurl transfer handle carrying the settings every request of the program shares: plain
// HTTP or HTTPS only, the server certificate verified against the system's certificate store (and
// the extra authority a self-hosted service may name), a request that starts secure never carried
// on in clear, and limits that end a dead connection instead of waiting on it for ever. Header
// lines are sent in the order they were added.
class CurlEasy final
{
public:
    // A connection that cannot be made in this time is given up.
    static constexpr long kConnectTimeoutSeconds = 30;
    // A transfer that moves no byte at all for this long is given up; a slow but live connection,
    // which moves at least one byte a second, is never cut.
    static constexpr long kDefaultStallSeconds = 60;
    // A small answer that a program waits on before it can show anything (the version file) has
    // limits of its own, so that a service that does not answer is told within seconds: the
    // connection (with the TLS handshake) must be made, the answer begin and the whole of it come
    // within these.
    static constexpr long kQuickConnectSeconds = 5;
    static constexpr long kQuickStallSeconds = 6;
    static constexpr long kQuickWholeSeconds = 20;

    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy &) = delete;
    CurlEasy &operator=(const CurlEasy &) = delete;

    bool IsValid() const { return m_handle != nullptr; }
    CURL *handle() const { return m_handle; }

    // Where the transfer goes. From an https address, redirections are followed to https addresses
    // only; from a plain one, to either.
    void SetUrl(const HttpAddress &address);
    void SetStallSeconds(long seconds);
    void SetConnectSeconds(long seconds);
    void SetWholeSeconds(long seconds); // 0: no limit on the whole transfer
    void AddHeader(const QByteArray &line);
    bool ApplyHeaders(); // hands the collected lines to the handle; false when one could not be kept

    // libcurl's detailed message for a failed transfer; for a secure connection that was refused,
    // the seller's message of RefusalText.
    QString ErrorText(CURLcode code) const;
    // Whether a transfer of this handle that ended with code was refused on security grounds.
    SecureRefusal RefusalOf(CURLcode code) const;

    // A certificate authority trusted beside the system's store, for a service whose certificate a
    // company or the seller issued; empty for none. Set at start, before the first transfer.
    static void SetExtraCaFile(const QString &path);
    static QByteArray ExtraCaFile(); // the path as the system spells it; empty for none
    // The seller's message for a refusal; empty for None.
    static QString RefusalText(SecureRefusal refusal);
    static QString IdentityFailureText();
    static QString InsecureConnectionText();

private:
    CURL *m_handle = nullptr;
    curl_slist *m_headers = nullptr;
    bool m_headerLost = false;
    bool m_secure = false; // the transfer started at an https address
    char m_error[CURL_ERROR_SIZE] = {};
};
