// The service's answers, decoded as each call decodes them.
#include "service/openitemarray.h"
#include "service/serviceapi.h"
#include "support/categoryarray.h"
#include "support/uploadanswer.h"

// Hands the same bytes to five decoders in turn, whichever answer they resemble. Results are
// ignored, so a failure is a crash or a sanitizer report; text and errorText are reused and reach
// a later decoder already filled.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    QString text;
    QString errorText;
    ServiceApi::DecodeLoginAnswer(body, text, errorText);
    CCategoryArray categories;
    ServiceApi::DecodeCategories(body, categories);
    ServiceApi::DecodeProductKey(body, text);
    COpenItemArray items;
    ServiceApi::DecodeItemList(body, items);
    CUploadAnswer answer;
    ServiceApi::DecodeUploadAnswer(body, answer, errorText);
    return 0;
}
