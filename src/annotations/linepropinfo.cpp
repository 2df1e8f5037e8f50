/*
 * Resets by assigning a fresh record; copying ignores records of another kind.
 */
#include "linepropinfo.h"

void CLinePropInfo::Init()
{
    *this = CLinePropInfo();
}

void CLinePropInfo::CopyFrom(const CBasePropInfo &other)
{
    if (other.GetType() == GetType())
        *this = static_cast<const CLinePropInfo &>(other);
}
