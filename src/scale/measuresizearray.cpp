/*
 * Skips exact repeats without converting units, so 1 inch and 25.4 mm stay separate entries.
 */
#include "measuresizearray.h"

#include <algorithm>

bool CMeasureSizeArray::Add(const CMeasureSize &size)
{
    if (std::find(m_sizes.begin(), m_sizes.end(), size) != m_sizes.end())
        return false;
    m_sizes.push_back(size);
    return true;
}
