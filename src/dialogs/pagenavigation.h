#pragma once

#include <optional>

// Which pages of the product list the page buttons offer and where the arrows lead. Pages count
// from 1; current page 0 means nothing is listed.
namespace PageNavigation {

inline constexpr int kButtonCount = 10;

// The pages of the buttons: the block of ten that holds the current page, cut at the last page.
// Empty (last < first) when the current page is 0.
struct Block
{
    int first = 0;
    int last = -1;

    bool IsEmpty() const { return last < first; }
    bool Holds(int page) const { return page >= first && page <= last; }
};
Block BlockOf(int current, int lastPage);

enum class Arrow
{
    BackTen, // "<<"
    Previous, // "<"
    Next, // ">"
    ForwardTen, // ">>"
};

// The page an arrow loads, or nothing when the arrow does nothing now. The ten-page arrows move
// by ten from the current page and are offered when a whole block lies before, or any page of
// the next block exists; ">>" may then name a page beyond the last, which the service answers
// with no products.
std::optional<int> Target(Arrow arrow, int current, int lastPage);

// The page of button index (0 … 9), or nothing when that button is hidden.
std::optional<int> ButtonPage(int index, int current, int lastPage);

} // namespace PageNavigation
