#pragma once

#include <QString>

// The words of the service's answers that the editor acts on.
namespace ServiceTexts {

// The service says "Success" in whatever letter case it likes.
bool IsSuccess(const QString &result);

// The message shown when the service refuses an upload, with the service's own word in it.
QString UploadRefused(const QString &result);

} // namespace ServiceTexts
