#pragma once

#include <QString>

// What the service answers to a package upload: where the product's picture and page now are,
// and the three keys its embed codes use. The open product keeps the answer of its last upload.
struct CUploadAnswer
{
    bool success = false;
    QString LmiPath;
    QString LmiUrl;
    QString key1;
    QString key2;
    QString key3;

    void Clear() { *this = CUploadAnswer(); }

    bool operator==(const CUploadAnswer &) const = default;
};
