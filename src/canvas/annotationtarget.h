#pragma once

#include "skin/effecttarget.h"

#include <QRect>

class CDrComment;
class CDrObject;
class CLinePropInfo;
class CTextBoxPropInfo;

// What the property dialogs act on: the editing canvas, its picture and its selected annotation.
class CAnnotationTarget : public CEffectTarget
{
public:
    // New objects are only made, and the line tool only armed, in the select tool.
    virtual bool IsSelectMode() const = 0;
    virtual CDrObject *GetSelected() const = 0;
    // The next press on the picture starts a line in this style.
    virtual void ArmLine(const CLinePropInfo &style) = 0;
    // Adds a text box in this style in the middle of the view and opens its editor.
    virtual bool AddTextBox(const CTextBoxPropInfo &style) = 0;
    virtual void DeleteSelected() = 0;
    // The selected annotation took a new style or text: it is shown again, and the change is one
    // step of the photograph's history.
    virtual void SelectedEdited() = 0;
    // Where the comment's bubble shows, in global screen coordinates.
    virtual QRect BubbleOnScreen(const CDrComment &comment) const = 0;
};
