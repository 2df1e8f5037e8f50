#pragma once

#include <QImage>
#include <QSize>

// A blank photograph-sized picture in the photo pixel format whose memory the system may back with
// large pages. Memory is handed out cleared on its first touch, page by page; with pages of 2 MiB
// instead of 4 KiB a decoded photograph of 48 MB costs a few dozen of those touches instead of
// twelve thousand. Its pixels are undefined until written.
QImage NewPhotoBuffer(QSize size);
