/*
 * Owns the photographs through pointers, so references to a photograph stay valid while others are
 * added, removed or reordered.
 */
#include "imgfilearray.h"

CImgFile &CImgFileArray::Add(std::unique_ptr<CImgFile> item)
{
    m_items.push_back(std::move(item));
    return *m_items.back();
}

std::unique_ptr<CImgFile> CImgFileArray::RemoveAt(int index)
{
    std::unique_ptr<CImgFile> item = std::move(m_items.at(size_t(index)));
    m_items.erase(m_items.begin() + index);
    return item;
}

void CImgFileArray::RemoveAll()
{
    m_items.clear();
}

bool CImgFileArray::IsOrder(const QList<int> &order, int count)
{
    if (order.size() != count)
        return false;
    std::vector<bool> taken(size_t(count), false);
    for (const int old : order) {
        // With the size already equal to count, no repeats and no strays means every index occurs:
        // {2, 0, 1} passes, {0, 0, 2} stops at the second 0.
        if (old < 0 || old >= count || taken[size_t(old)])
            return false;
        taken[size_t(old)] = true;
    }
    return true;
}

bool CImgFileArray::Reorder(const QList<int> &order)
{
    // Checked before moving anything, as a repeated index would move out an already emptied
    // pointer.
    if (!IsOrder(order, GetCount()))
        return false;
    std::vector<std::unique_ptr<CImgFile>> reordered;
    reordered.reserve(m_items.size());
    for (const int old : order)
        reordered.push_back(std::move(m_items[size_t(old)]));
    m_items = std::move(reordered);
    return true;
}
