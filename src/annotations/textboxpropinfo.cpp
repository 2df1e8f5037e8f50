/*
 * Restores the defaults by assigning a new record and copies only from its own kind.
 */
#include "textboxpropinfo.h"

void CTextBoxPropInfo::Init()
{
    *this = CTextBoxPropInfo();
}

void CTextBoxPropInfo::CopyFrom(const CBasePropInfo &other)
{
    if (other.GetType() == GetType())
        *this = static_cast<const CTextBoxPropInfo &>(other);
}
