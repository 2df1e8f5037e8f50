#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures with smooth shading and sharp edges, like a product photograph, in any size.
QImage MakePhoto(int width, int height);
// Writes one into path: PNG or BMP by the extension, else JPEG at quality 92.
bool WritePhoto(const QString &path, int width, int height);
// A progressive JPEG of MakePhoto whose header reads well but whose second scan names a colour
// component the picture does not have: decoding it fails only once its size is known.
QByteArray DamagedPastItsHeader(int width, int height);
// A progressive JPEG of MakePhoto whose last scan is repeated until it has scans scans: each one
// a full pass of a decoder over the picture.
QByteArray WithRepeatedScans(int width, int height, int scans);
// The JPEG with its frame header claiming 65535 × 65535 pixels, far beyond what the program decodes.
QByteArray ClaimingHugeSize(QByteArray jpeg);
// The mean difference of two pictures of one size, per colour channel, from 0 to 255.
double MeanDifference(const QImage &a, const QImage &b);
