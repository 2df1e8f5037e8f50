/*
 * Splits an address text into scheme, host, port and target, and writes those parts back in two
 * forms. Parse does the splitting and relies on LeadingPort for the port; CurlUrl and ToString
 * both go through ConnectPort, so a parsed port of 0 comes out as 80. Absolute is Parse followed
 * by ToString.
 */
#include "httpaddress.h"

#include <algorithm>

namespace {

// An address shorter than this is never looked at for a scheme ("http://a/" is the shortest one).
constexpr qsizetype kMinSchemeLength = 9;
constexpr int kDefaultPort = 80;
constexpr int kDefaultSecurePort = 443;
constexpr int kMaxPort = 65535;

const QString kHttpScheme = QStringLiteral("http://");
const QString kHttpsScheme = QStringLiteral("https://");

bool startsWithScheme(const QString &text, const QString &scheme)
{
    return text.first(scheme.size()).compare(scheme, Qt::CaseInsensitive) == 0;
}

QByteArray encodeTarget(const QString &target)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray encoded;
    for (const char byte : target.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        // The unsigned value keeps UTF-8 bytes above 0x7F from comparing as negative. A space
        // becomes "%20", while "%" itself passes, so an already encoded "%20" is not encoded
        // twice.
        if (b <= ' ' || b >= 0x7F || b == '#') {
            encoded += '%';
            encoded += hex[b >> 4];
            encoded += hex[b & 0xF];
        } else {
            encoded += byte;
        }
    }
    return encoded;
}

} // namespace

int HttpAddress::LeadingPort(QStringView text)
{
    int port = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Capping at 65536 on every digit keeps a long number from overflowing, and the result
        // still counts as too large.
        port = std::min(port * 10 + (c.unicode() - '0'), kMaxPort + 1);
    }
    return port;
}

std::optional<HttpAddress> HttpAddress::Parse(const QString &text)
{
    HttpAddress address;
    QString rest = text;
    if (text.size() >= kMinSchemeLength) {
        if (startsWithScheme(text, kHttpScheme)) {
            rest = text.mid(kHttpScheme.size());
        } else if (startsWithScheme(text, kHttpsScheme)) {
            address.secure = true;
            address.port = kDefaultSecurePort;
            rest = text.mid(kHttpsScheme.size());
        }
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const QString hostAndPort = slash < 0 ? rest : rest.left(slash);
    address.namesTarget = slash >= 0;
    if (address.namesTarget)
        address.target = rest.mid(slash);
    const qsizetype colon = hostAndPort.lastIndexOf(QLatin1Char(':'));
    address.host = colon < 0 ? hostAndPort : hostAndPort.left(colon);
    // Replaces the scheme's default port even when no digits follow: "host:" gives 0, which passes
    // the check below.
    if (colon >= 0)
        address.port = LeadingPort(QStringView(hostAndPort).mid(colon + 1));
    if (address.host.isEmpty() || address.port > kMaxPort)
        return std::nullopt;
    return address;
}

QString HttpAddress::Absolute(const QString &text)
{
    const std::optional<HttpAddress> address = Parse(text);
    return address ? address->ToString() : text;
}

QByteArray HttpAddress::CurlUrl() const
{
    return (secure ? kHttpsScheme : kHttpScheme).toLatin1() + host.toUtf8() + ':' + QByteArray::number(ConnectPort())
        + encodeTarget(target);
}

QString HttpAddress::ToString() const
{
    // Port 443 is left out for https but written for http. Unlike CurlUrl, the target is not
    // encoded here.
    const int schemePort = secure ? kDefaultSecurePort : kDefaultPort;
    const QString portText
        = ConnectPort() == schemePort ? QString() : QLatin1Char(':') + QString::number(ConnectPort());
    return (secure ? kHttpsScheme : kHttpScheme) + host + portText + target;
}
