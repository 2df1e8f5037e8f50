/*
 * Returns a used page to the state of a new one, ready for refilling.
 */
#include "openitemarray.h"

void COpenItemArray::RemoveAll()
{
    m_items.clear();
    totCnt = 0;
    pageSize = 0;
    curPageNo = 0;
    maxPage = 0;
}
