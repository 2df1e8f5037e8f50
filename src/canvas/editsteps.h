#pragma once

#include <QString>

class CDrObject;

// The names of the history's steps, as the undo and redo buttons show them.
namespace EditSteps {

extern const QString kDrawLine;
extern const QString kAddTextBox;
extern const QString kTypeText;
extern const QString kCommentText;
extern const QString kCrop;
extern const QString kTone;

// "선 이동", "메모 삭제" and the like: the kind of annotation, then what was done to it.
QString Moved(const CDrObject *object);
QString Deleted(const CDrObject *object);
QString StyleChanged(const CDrObject *object);
// A drag of one of the annotation's handles: a move by its body, a resize by any other.
QString Dragged(const CDrObject *object, int handle);

} // namespace EditSteps
