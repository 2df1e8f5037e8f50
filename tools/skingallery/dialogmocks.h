#pragma once

#include <QImage>

// Stills of the skinned dialogs and sheets with real controls in place, for judging the look.
namespace DialogMocks {

QImage Login();
QImage LengthDialog();
QImage CommentEditor();
QImage Effect();
QImage PropertyPanel();
QImage MonitorDialog();
QImage MeasureSheetHeader();
QImage Magnifier();

} // namespace DialogMocks
