#pragma once

#include "category.h"

#include <vector>

// The categories of one answer (or one product), in order; the array owns them.
class CCategoryArray final
{
public:
    void Add(CCategory category) { m_items.push_back(std::move(category)); }
    void RemoveAll() { m_items.clear(); }
    void RemoveAt(int index) { m_items.erase(m_items.begin() + index); }
    int GetCount() const { return int(m_items.size()); }
    const CCategory &GetAt(int index) const { return m_items.at(size_t(index)); }
    CCategory &GetAt(int index) { return m_items.at(size_t(index)); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const CCategoryArray &) const = default;

private:
    std::vector<CCategory> m_items;
};
