/*
 * Looks up the current photograph, giving nullptr when current is outside the array.
 */
#include "sheetcontext.h"

#include "product/imgfilearray.h"

const CImgFile *SheetContext::CurrentImage() const
{
    if (current < 0 || current >= images.GetCount())
        return nullptr;
    return &images.GetAt(current);
}
