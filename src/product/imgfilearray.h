#pragma once

#include "imgfile.h"

#include <QList>

#include <memory>
#include <vector>

// The photographs of the open product, owned, in the product's order (the order of the thumbnails
// and of the package). An index outside 0..count-1 is a programming error.
class CImgFileArray final
{
public:
    CImgFileArray() = default;
    CImgFileArray(const CImgFileArray &) = delete;
    CImgFileArray &operator=(const CImgFileArray &) = delete;

    int GetCount() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    CImgFile &GetAt(int index) const { return *m_items.at(size_t(index)); }

    CImgFile &Add(std::unique_ptr<CImgFile> item);
    // Takes the record out and hands it to the caller.
    std::unique_ptr<CImgFile> RemoveAt(int index);
    void RemoveAll();
    // New element i is old element order[i]. Refused, changing nothing, unless order is a
    // permutation of 0..count-1.
    bool Reorder(const QList<int> &order);
    // Whether order is a permutation of 0..count-1.
    static bool IsOrder(const QList<int> &order, int count);

private:
    std::vector<std::unique_ptr<CImgFile>> m_items;
};
