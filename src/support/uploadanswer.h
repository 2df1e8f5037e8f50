#pragma once

#include <QString>

// What the service answered to the last successful upload of a product: where the package went and
// the keys the share codes and the wall post are made from.
struct UploadAnswer
{
    bool success = false;
    QString LmiPath;
    QString LmiUrl;
    QString key1;
    QString key2;
    QString key3;

    bool operator==(const UploadAnswer &) const = default;
};
