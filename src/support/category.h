#pragma once

#include <QString>

// One entry of the service's three-level category tree.
struct CCategory
{
    QString name;
    QString path; // the level names from the top down to this entry, joined by "|"
    QString id;
    int type = 0; // 1 or 2 as the service gives it; 0 for a category read back from a package

    bool operator==(const CCategory &) const = default;
};
