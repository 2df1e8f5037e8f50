/*
 * Tells success from refusal by the whole word, so "SUCCESS" passes and "Success1" does not, and
 * words the upload refusal.
 */
#include "servicetexts.h"

namespace ServiceTexts {

bool IsSuccess(const QString &result)
{
    return result.compare(QLatin1String("Success"), Qt::CaseInsensitive) == 0;
}

QString UploadRefused(const QString &result)
{
    return QStringLiteral("서버에서 업로드 오류 응답을 받았습니다 : (%1)").arg(result);
}

} // namespace ServiceTexts
