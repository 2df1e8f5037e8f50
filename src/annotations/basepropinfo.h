#pragma once

#include "drtypes.h"

// The style record of an annotation kind. Records are plain values: dialogs, the main window and
// the canvas each keep their own and pass them by reference. The base record carries nothing; it
// is the record of the crop rectangle.
class CBasePropInfo
{
public:
    CBasePropInfo() = default;
    CBasePropInfo(const CBasePropInfo &) = default;
    CBasePropInfo &operator=(const CBasePropInfo &) = default;
    virtual ~CBasePropInfo() = default;

    virtual int GetType() const { return DRT_BASE; }
    virtual void Init() { } // back to the kind's defaults
    // Takes every value of a record of the same kind; a record of another kind changes nothing.
    virtual void CopyFrom(const CBasePropInfo &other) { Q_UNUSED(other) }
};
