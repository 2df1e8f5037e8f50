#pragma once

#include "serialworker.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>

class CImgFile;

// Writes the pictures of one package into the work folder, photograph by photograph: the main
// picture, the thumbnail, the list and small pictures and, for a downscaled photograph, its
// downscaled copy. Each working copy is decoded once for all of them. The main picture is encoded
// on a second thread while the smaller pictures are made, each from the one before it, and the
// memory of the decoded photographs is reused from one photograph to the next.
class CPackagePictures final
{
public:
    static constexpr int kMainQuality = 95;
    static constexpr QSize kListBox {192, 1024};
    static constexpr QSize kSmallBox {46, 75};

    CPackagePictures(const QString &workFolder, const QString &itemId);
    CPackagePictures(const CPackagePictures &) = delete;
    CPackagePictures &operator=(const CPackagePictures &) = delete;

    // The pictures of the photograph at position number (counted from 1), following its downscale
    // decision. False when its working copy cannot be read or a picture of an earlier photograph
    // could not be written; some of its pictures may still be on their way.
    bool Write(const CImgFile &image, int number);
    // Waits until every picture is written; false when one could not be.
    bool Finish();

    // The size of a photograph's downscaled copy: its recorded size times its scale, rounded half up.
    static QSize DownscaledBox(const CImgFile &image);

private:
    // A decoded photograph and its downscaled copy, and the last task of the second thread that
    // reads them.
    struct Slot
    {
        QImage picture;
        QImage downscaled;
        CSerialWorker::Ticket lastUse = 0;
    };

    static bool decode(const QString &path, QImage &picture);
    QString filePath(const QString &name) const;

    QString m_folder;
    QString m_itemId;
    // Two photographs are in hand at a time: one being encoded, the next being decoded.
    std::array<Slot, 2> m_slots;
    int m_count = 0;
    // Destroyed first: its tasks finish before the pictures they read go.
    CSerialWorker m_worker;
};
