#pragma once

#include "securerefusal.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ServiceApi {

// The name the editor gives itself on every call of the service.
inline constexpr const char *kAgentName = "LmEditor";

// GETs url and returns its body; a failed request, a status outside 2xx, a body of at most one
// byte or one far larger than any answer of the service (4 MiB) is no answer. Nothing is ever
// cached, so every answer comes fresh from the service. refusal, when given, tells whether the
// request failed because the connection to the service could not be made secure.
std::optional<QByteArray> ServiceGet(const QString &url, SecureRefusal *refusal = nullptr);

} // namespace ServiceApi
