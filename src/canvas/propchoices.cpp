/*
 * Looks values up in the choice tables by linear search; positions count from 0, so width 3 gives
 * 2 and width 6 gives -1.
 */
#include "propchoices.h"

#include <algorithm>

namespace PropChoices {

namespace {

template<typename Table, typename Value> int indexIn(const Table &table, Value value)
{
    const auto found = std::find(table.begin(), table.end(), value);
    return found == table.end() ? -1 : int(found - table.begin());
}

} // namespace

int ColourIndex(DrColor colour)
{
    return indexIn(kColours, colour);
}

int LineWidthIndex(int width)
{
    return indexIn(kLineWidths, width);
}

} // namespace PropChoices
