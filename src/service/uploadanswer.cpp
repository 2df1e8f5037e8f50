/*
 * Reads the answer to a package upload in two steps: Result decides between success and refusal,
 * and only then are the five values read. ServiceApi::DecodeUploadAnswer reads the same elements,
 * so a change to the answer's format concerns both.
 */
#include "uploadanswer.h"

#include "servicetexts.h"
#include "xmldocument.h"

bool CUploadAnswer::Decode(const QByteArray &body, QString &errorText)
{
    NvXml::CXmlDocument document;
    if (!document.LoadXml(QString::fromUtf8(body)))
        return false;
    const auto root = document.GetRoot();
    const auto result = root->GetChild(QStringLiteral("Result"));
    if (!NvXml::IsPresent(result))
        return false;
    if (!ServiceTexts::IsSuccess(result->GetText())) {
        errorText = ServiceTexts::UploadRefused(result->GetText());
        return false;
    }
    // Collected in a local, since writing straight into the members would leave old and new values
    // mixed when LmiUrl is there but key1 is not.
    CUploadAnswer read;
    if (!NvXml::ReadChildText(root, QStringLiteral("LmiPath"), read.LmiPath)
        || !NvXml::ReadChildText(root, QStringLiteral("LmiUrl"), read.LmiUrl)
        || !NvXml::ReadChildText(root, QStringLiteral("key1"), read.key1)
        || !NvXml::ReadChildText(root, QStringLiteral("key2"), read.key2)
        || !NvXml::ReadChildText(root, QStringLiteral("key3"), read.key3))
        return false;
    read.success = true;
    *this = read;
    return true;
}
