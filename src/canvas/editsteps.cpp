/*
 * Words the history's steps: fixed names for whole actions, and composed ones that join kindName's
 * noun to a suffix bringing its own leading space.
 */
#include "editsteps.h"

#include "annotations/drobject.h"
#include "annotations/drtypes.h"

namespace EditSteps {

const QString kDrawLine = QStringLiteral("선 그리기");
const QString kAddTextBox = QStringLiteral("글상자 추가");
const QString kTypeText = QStringLiteral("글상자 입력");
const QString kCommentText = QStringLiteral("메모 입력");
const QString kCrop = QStringLiteral("자르기");
const QString kTone = QStringLiteral("밝기/대비");

namespace {

// A null object is looked up as DRT_BASE, so it gets the general word of the default case instead
// of being dereferenced.
QString kindName(const CDrObject *object)
{
    switch (object ? object->GetType() : DRT_BASE) {
    case DRT_LINE:
        return QStringLiteral("선");
    case DRT_TEXTBOX:
        return QStringLiteral("글상자");
    case DRT_COMMENT:
        return QStringLiteral("메모");
    default:
        return QStringLiteral("그림");
    }
}

} // namespace

QString Moved(const CDrObject *object)
{
    return kindName(object) + QStringLiteral(" 이동");
}

// Reads the object's type, so call it while the object still exists, as DeleteSelected does before
// removing it.
QString Deleted(const CDrObject *object)
{
    return kindName(object) + QStringLiteral(" 삭제");
}

QString StyleChanged(const CDrObject *object)
{
    return kindName(object) + QStringLiteral(" 속성 변경");
}

QString Dragged(const CDrObject *object, int handle)
{
    // A line dragged by DRH_LINEEND gives "선 크기 조절", by DRH_MOVE "선 이동".
    return handle == DRH_MOVE ? Moved(object) : kindName(object) + QStringLiteral(" 크기 조절");
}

} // namespace EditSteps
