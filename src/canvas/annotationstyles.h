#pragma once

#include "annotations/linepropinfo.h"
#include "annotations/textboxpropinfo.h"

// The styles the next line and the next text box receive. The main window keeps them; the property
// sheets show them and change them.
struct AnnotationStyles
{
    CLinePropInfo line;
    CTextBoxPropInfo textBox;
};
