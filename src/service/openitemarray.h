#pragma once

#include "openitem.h"

#include <vector>

// One page of the user's products with the page header the service sends; owns its items.
class COpenItemArray final
{
public:
    void Add(COpenItem item) { m_items.push_back(std::move(item)); }
    // Empties the items and zeroes the page header.
    void RemoveAll();
    int GetCount() const { return int(m_items.size()); }
    const COpenItem &GetAt(int index) const { return m_items.at(size_t(index)); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    int totCnt = 0;
    int pageSize = 0;
    int curPageNo = 0;
    int maxPage = 0;

private:
    std::vector<COpenItem> m_items;
};
