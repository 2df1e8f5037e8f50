#pragma once

#include "measuresize.h"

#include <vector>

// The lengths entered since the main window opened, in the order they were first confirmed. Kept
// for as long as the window is open, whichever product is open; never saved.
class CMeasureSizeArray final
{
public:
    // Appends unless an entry has exactly this length and unit; true when appended.
    bool Add(const CMeasureSize &size);

    int GetSize() const { return int(m_sizes.size()); }
    const CMeasureSize &GetAt(int index) const { return m_sizes.at(index); }
    auto begin() const { return m_sizes.begin(); }
    auto end() const { return m_sizes.end(); }

private:
    std::vector<CMeasureSize> m_sizes;
};
