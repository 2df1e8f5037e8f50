#pragma once

#include "decodingphoto.h"
#include "serialworker.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

class CImgFile;

// Writes the pictures of one package into the work folder, photograph by photograph: the main
// picture, the thumbnail, the list and small pictures and, for a downscaled photograph, its
// downscaled copy. Each working copy is decoded once for all of them. Three threads share the work:
// the caller's decodes, one encodes the main pictures, row by row as they are decoded, and one
// makes and encodes the smaller pictures, each from the one before it, so the next photograph
// decodes while the last is encoded. The memory of the decoded photographs is reused from one
// photograph to the next, and from one package to the next.
class CPackagePictures final
{
public:
    static constexpr int kMainQuality = 95;
    static constexpr QSize kListBox {192, 1024};
    static constexpr QSize kSmallBox {46, 75};

    CPackagePictures(const QString &workFolder, const QString &itemId);
    ~CPackagePictures();
    CPackagePictures(const CPackagePictures &) = delete;
    CPackagePictures &operator=(const CPackagePictures &) = delete;

    // The pictures of the photograph at position number (counted from 1), following its downscale
    // decision (a factor of 0: none). False when its working copy cannot be read or a picture of an
    // earlier photograph could not be written; some of its pictures may still be on their way.
    bool Write(const CImgFile &image, int number, double downscale);
    // Waits until every picture is written; false when one could not be.
    bool Finish();

    // The box a photograph's downscaled copy is fitted into: the size of the picture as decoded for
    // saving times its scale, rounded half up.
    static QSize DownscaledBox(QSize picture, double downscale);

private:
    // A photograph, decoded or decoding, and its downscaled copy, and the last tasks that read them.
    struct Slot
    {
        QImage picture;
        CDecodingPhoto decoding;
        QImage downscaled;
        CSerialWorker::Ticket encoded = 0;
        CSerialWorker::Ticket derived = 0;
    };
    // What the smaller pictures of one photograph need besides the photograph.
    struct Derived
    {
        double downscale = 0; // 0: no downscaled copy
        QImage thumbnail;
        QString downscaledPath;
        QString thumbnailPath;
        QString listPath;
        QString smallPath;
    };

    static bool decode(const QString &path, Slot &slot);
    using RowsReady = std::function<bool(int end)>;
    static bool followingRows(
        CDecodingPhoto &decoding, const std::function<bool(const QImage &photo, const RowsReady &rowsReady)> &make);
    static bool writeDerived(
        const QImage &full, const RowsReady &rowsReady, QImage &downscaled, const Derived &derived);
    QString filePath(const QString &name) const;

    QString m_folder;
    QString m_itemId;
    // Two photographs are in hand at a time: one being encoded, the next being decoded.
    std::array<Slot, 2> m_slots;
    int m_count = 0;
    // Destroyed first: their tasks finish before the pictures they read go.
    CSerialWorker m_encoder;
    CSerialWorker m_deriver;
};
