#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace NvXml {
class CXmlDocument;
}

namespace ServiceApi {

// The name the editor gives itself on every call of the service.
inline constexpr const char *kAgentName = "LmEditor";

// GETs url and returns its body; a failed request, a status outside 2xx, or a body of at most
// one byte is no answer.
std::optional<QByteArray> ServiceGet(const QString &url);

// ServiceGet, then the body as UTF-8 XML; on success the document keeps its root element.
// Nothing is ever cached, so every answer comes fresh from the service.
bool ServiceGetXml(const QString &url, NvXml::CXmlDocument &document);

} // namespace ServiceApi
