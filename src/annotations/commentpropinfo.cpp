/*
 * Resets the record by assigning a fresh one, and copies only after comparing types, which makes
 * the downcast valid.
 */
#include "commentpropinfo.h"

void CCommentPropInfo::Init()
{
    *this = CCommentPropInfo();
}

void CCommentPropInfo::CopyFrom(const CBasePropInfo &other)
{
    if (other.GetType() == GetType())
        *this = static_cast<const CCommentPropInfo &>(other);
}
