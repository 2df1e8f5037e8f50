#pragma once

#include <QByteArray>
#include <QString>

// What the service answers to a package upload: where the product's picture and page now are,
// and the three keys its embed codes use.
struct CUploadAnswer
{
    bool success = false;
    QString LmiPath;
    QString LmiUrl;
    QString key1;
    QString key2;
    QString key3;

    void Clear() { *this = CUploadAnswer(); }

    // Reads the answer body (UTF-8 XML). On a refusal the service's word goes into errorText as
    // "서버에서 업로드 오류 응답을 받았습니다 : (...)"; an answer that lacks an element fails
    // with errorText untouched.
    bool Decode(const QByteArray &body, QString &errorText);
};
