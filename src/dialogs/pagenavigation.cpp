/*
 * Computes page blocks and arrow targets from the current and last page alone, keeping no state;
 * Target and ButtonPage both build on BlockOf.
 */
#include "pagenavigation.h"

#include <algorithm>

namespace PageNavigation {

Block BlockOf(int current, int lastPage)
{
    if (current < 1)
        return {};
    // Integer division finds the block: for page 23, 22 / 10 * 10 + 1 = 21. With 27 pages the
    // block is 21 to 27.
    const int first = (current - 1) / kButtonCount * kButtonCount + 1;
    return {first, std::min(first + kButtonCount - 1, lastPage)};
}

std::optional<int> Target(Arrow arrow, int current, int lastPage)
{
    if (current < 1)
        return std::nullopt;
    const Block block = BlockOf(current, lastPage);
    bool allowed = false;
    int page = current;
    switch (arrow) {
    case Arrow::BackTen:
        // True from page 11 on, so the target is at least 1: page 11 leads to 1.
        allowed = block.first > kButtonCount;
        page = current - kButtonCount;
        break;
    case Arrow::Previous:
        allowed = current > 1;
        page = current - 1;
        break;
    case Arrow::Next:
        allowed = current < lastPage;
        page = current + 1;
        break;
    case Arrow::ForwardTen:
        allowed = block.first + kButtonCount <= lastPage;
        page = current + kButtonCount;
        break;
    }
    return allowed ? std::optional<int>(page) : std::nullopt;
}

std::optional<int> ButtonPage(int index, int current, int lastPage)
{
    const Block block = BlockOf(current, lastPage);
    const int page = block.first + index;
    if (index < 0 || index >= kButtonCount || !block.Holds(page))
        return std::nullopt;
    return page;
}

} // namespace PageNavigation
