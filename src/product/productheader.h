#pragma once

#include "support/categoryarray.h"

#include <QString>

// The descriptive record of the open product. Copies are deep: the product details dialog edits a
// copy and hands it back.
struct ProductHeader
{
    QString title;
    QString link; // held without XML escaping
    QString tag; // search tags, comma separated
    QString explanation; // the description text, which the package carries as its HTML description
    // The HTML description written in the HTML editor. It stays with the product while it is open;
    // the package has no place for it, so it is neither saved nor read back.
    QString htmlText;
    QString itemID; // empty until the first save assigns one
    CCategoryArray categories;
    bool saveOptionsSet = false; // the save options were confirmed for the save in progress
    QString codes;
    int publicType = 0; // the save options' choice: 1 public, 2 private, 3 temporary
    int lumetraButton = 0;
    int miniViewer = 0;
    int embeddingViewer = 0;
    bool cclUse = false;
    bool cclProfit = false;
    int cclChange = 0;

    // Empties every text, zeroes every number and flag, deletes all categories.
    void Clear() { *this = ProductHeader(); }

    bool operator==(const ProductHeader &) const = default;
};
