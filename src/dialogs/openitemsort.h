#pragma once

#include "service/openitem.h"

#include <vector>

// How the page of the product list is sorted: by one of its six columns, either way.
struct OpenItemSort
{
    static constexpr int kUnsorted = 0;
    static constexpr int kColumnCount = 6;

    int column = kUnsorted; // 1 … 6 as the list's columns
    bool descending = false;

    // A click on the header of column index (0 … 5): the column already sorted by flips its
    // direction, another starts ascending.
    void Click(int index);
    void Reset() { *this = OpenItemSort(); }

    // Sorts the page in place, keeping the service's order among equal entries. Title, category,
    // state and date compare by character code, whatever the user's language; the two counts as
    // numbers.
    void Apply(std::vector<COpenItem> &items) const;
};
