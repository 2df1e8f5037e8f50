/*
 * Turns header clicks into a sort column and direction, and orders a page of products by them with
 * a three-way comparison.
 */
#include "openitemsort.h"

#include <algorithm>

namespace {

// <0, 0 or >0 as a sorts before, with or after b in ascending order of column.
int compare(const COpenItem &a, const COpenItem &b, int column)
{
    switch (column) {
    case 1:
        return a.itemNm.compare(b.itemNm);
    case 2:
        return a.cateNm.compare(b.cateNm);
    case 3:
        // Gives -1, 1 or 0 without subtracting, which could overflow: 3 against 5 is -1, 5 against
        // 3 is 1.
        return a.totCnt < b.totCnt ? -1 : a.totCnt > b.totCnt;
    case 4:
        return a.lmiCnt < b.lmiCnt ? -1 : a.lmiCnt > b.lmiCnt;
    case 5:
        return a.statusNm.compare(b.statusNm);
    case 6:
        return a.regDtm.compare(b.regDtm);
    default:
        return 0;
    }
}

} // namespace

void OpenItemSort::Click(int index)
{
    const int clicked = index + 1;
    if (clicked < 1 || clicked > kColumnCount)
        return;
    descending = clicked == column ? !descending : false;
    column = clicked;
}

void OpenItemSort::Apply(std::vector<COpenItem> &items) const
{
    if (column == kUnsorted)
        return;
    // The sign reverses the comparison, not the finished list, so equal entries keep their
    // previous order in descending sorts too.
    const int sign = descending ? -1 : 1;
    std::stable_sort(items.begin(), items.end(),
        [this, sign](const COpenItem &a, const COpenItem &b) { return sign * compare(a, b, column) < 0; });
}
