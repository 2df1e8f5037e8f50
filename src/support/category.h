#pragma once

#include <QList>
#include <QString>

// One category of the service's three-level category tree, as the service answers it, as the
// seller chooses it for a product and as the product package keeps it.
struct CCategory
{
    QString name; // the entry's own name
    QString path; // the names from the first level down to this entry, joined by "|"
    QString id; // the service's identifier
    int type = 0; // 1 or 2 as the service gave it; 0 when read back from a package

    bool operator==(const CCategory &) const = default;
};

// Categories in order; the list owns its records, and copying it copies them.
using CCategoryArray = QList<CCategory>;
