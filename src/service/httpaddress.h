#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// Where an HTTP request goes, read from an address the way every request of the programs reads
// it: a leading "http://" or "https://" (any letter case) in an address of at least nine
// characters, else plain HTTP without a scheme ("host/Action.olm?a=b", as the service calls are
// built); host and port up to the first "/", the port after the last ":"; the target from that
// "/" on, query included.
struct HttpAddress
{
    bool secure = false; // "https://": the request goes over TLS
    QString host;
    int port = 80; // 0 (a ":" without digits) connects to port 80
    QString target = QStringLiteral("/"); // "/" when the address names none
    bool namesTarget = false; // a "/" followed the host

    // Nothing for an address without a host or with a port above 65535.
    static std::optional<HttpAddress> Parse(const QString &text);
    // The decimal number a port text starts with: 0 without digits, 65536 when too large for a port.
    static int LeadingPort(QStringView text);
    // The address with its scheme written out, as a browser or another program needs it; text
    // that is no address comes back as it is.
    static QString Absolute(const QString &text);

    int ConnectPort() const { return port == 0 ? 80 : port; }
    // The form libcurl takes: the target byte for byte except for what a URL cannot carry
    // (spaces, control characters, "#", bytes beyond ASCII), which is percent-encoded.
    QByteArray CurlUrl() const;
    // scheme://host[:port]/target, the port written only when it is not the scheme's own.
    QString ToString() const;
};
