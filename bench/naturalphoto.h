#pragma once

#include <QImage>
#include <QSize>

// A picture that encodes and decodes like a camera photograph of the given size: smooth shading,
// texture at several scales and a little sensor grain. The same seed gives the same picture.
QImage NaturalPhoto(QSize size, quint32 seed);
