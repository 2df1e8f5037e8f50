#pragma once

#include "imgfilearray.h"
#include "productheader.h"
#include "support/photoimport.h"
#include "support/uploadanswer.h"

#include <QImage>
#include <QObject>
#include <QString>

class CDrMgr;
class QThreadPool;
class QUndoGroup;

// The product the editor works on: its header, its photographs in order (each with its working copy,
// measurement, annotations and edit history), which photograph is shown, and the service's answer
// to the last upload. Every change of the product is a call here; the canvas, the strip and the
// sheets follow it through its signals. It is modified while some photograph's history holds an
// unsaved step or the product's header, photographs or order changed since the last save.
class COpenProduct final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COpenProduct)

public:
    enum State
    {
        NoProduct = 1,
        NewProduct = 2,
        OpenedProduct = 3
    };

    // Working copies are saved at the highest quality: every edit is saved over them again.
    static constexpr int kWorkingCopyQuality = 100;

    // Working copies of the photographs are made in workFolder.
    explicit COpenProduct(const QString &workFolder, QObject *parent = nullptr);
    ~COpenProduct() override;

    // Where the working copies and the files of a save are kept.
    const QString &WorkFolder() const { return m_workFolder; }
    State GetState() const { return m_state; }
    void SetState(State state);
    ProductHeader &Header() { return m_header; }
    const ProductHeader &Header() const { return m_header; }
    const CImgFileArray &Images() const { return m_images; }
    CImgFileArray &Images() { return m_images; }
    int CurrentImage() const { return m_current; }
    // An index of the image set, or -1 for none.
    void SetCurrentImage(int index);
    bool IsModified() const;
    // A save has just carried the product as it stands: it is not modified any more.
    void MarkSaved();
    // The histories of the photographs; the one of the photograph on show is the active one.
    QUndoGroup &Histories() const { return *m_histories; }
    const CUploadAnswer &GetUploadAnswer() const { return m_uploadAnswer; }
    void SetUploadAnswer(const CUploadAnswer &answer);

    // Adds a photograph from the seller's disk: its working copy is made in the work folder (never
    // over a file already there), upright and in sRGB, and its thumbnail. False, with nothing left
    // behind, when the path has no folder or the photograph cannot be taken in; refusal then says
    // which file and why, in a sentence for the seller (empty when it was added already).
    bool AddImageFile(const QString &path, QString *refusal = nullptr);
    // The two halves of AddImageFile. ImportFile makes the working copy in workFolder and the
    // thumbnail and touches no product, so it may run on any thread; AddImported then takes the
    // photograph on, on the product's thread, or tells the refusal as AddImageFile does.
    static PhotoImport::Outcome ImportFile(const QString &path, const QString &workFolder);
    bool AddImported(const QString &path, PhotoImport::Outcome imported, QString *refusal = nullptr);
    // Adds a photograph whose working copy lies in the work folder already, as one of a package
    // read there. Without a thumbnail one is made from the working copy. False, adding nothing,
    // when the working copy is not in the work folder or cannot be read.
    bool AddPackageImage(std::unique_ptr<CImgFile> image);
    // The same for a photograph that an editor which ended without saving left behind; it counts
    // as a change.
    bool AddRecoveredImage(std::unique_ptr<CImgFile> image);
    // Removes a photograph and deletes its working copy; ignored for an index outside the set.
    void RemoveImage(int index);
    // New position i takes photograph order[i]; refused, changing nothing, unless order is a
    // permutation of the positions. Nothing is on show afterwards.
    bool Reorder(const QList<int> &order);
    // The details the seller entered for the product.
    void SetHeader(const ProductHeader &header);
    // A measurement the seller confirmed for a photograph: a step of its history.
    void Measure(int index, const Measurement &measurement);
    // The photograph's picture changed on the canvas: its thumbnail follows.
    void SetThumbnail(int index, const QImage &thumbnail);
    // Becomes the product opened, which was read into a work folder of its own and is left empty:
    // its working copies move into this product's work folder. False when one cannot be moved; this
    // product is then cleared.
    bool TakeOver(COpenProduct &opened);
    // Back to no product: no photographs (their working copies deleted), an empty header and
    // upload answer, nothing shown, not modified.
    void ClearProduct();
    // Puts what the canvas holds back into the photograph on show: copies of its annotations, and,
    // when the canvas changed its picture, that picture over the working copy (JPEG, quality 100).
    // False when the picture could not be saved; the working copy is then as it was.
    bool StoreCanvas(const CDrMgr &annotations, const QImage *changedPicture);
    // The same, with the picture written on a worker (StoreWorker): this returns at once. The
    // picture stays with the photograph (unstoredPicture) until its working copy holds it; a write
    // that fails is told by workingCopyNotStored, and the picture kept.
    void StoreCanvasBehind(const CDrMgr &annotations, const QImage *changedPicture);
    // Waits for the working copies being written and writes again those that failed: whatever
    // reads the working copies (a save, a sheet) calls this first. False when one still cannot be
    // written; its picture stays with its photograph.
    bool SettleWorkingCopies();
    // Writes the working copies one after the other, on a thread of its own.
    static QThreadPool &StoreWorker();

signals:
    // Anything the product holds changed, or it was saved: a step, a measurement, the details,
    // the photographs, their order or a thumbnail.
    void changed();
    void imageAdded(int index);
    void imageRemoved(int index);
    // -1: nothing is shown, the canvas empties.
    void currentImageChanged(int index);
    // The strip and the canvas empty.
    void productCleared();
    // New position i holds the photograph that was at order[i].
    void imagesReordered(const QList<int> &order);
    void measurementChanged(int index);
    void thumbnailChanged(int index);
    // A working copy written on a worker could not be written; its picture is kept.
    void workingCopyNotStored(int index);

private:
    bool addWorkingCopy(std::unique_ptr<CImgFile> image, bool isChange);
    CImgFile &append(std::unique_ptr<CImgFile> image);
    void deleteImages();
    bool takeStored(CImgFile &image);
    void storeDone(const CImgFile *written, qint64 key);
    int indexOf(const CImgFile *image) const;

    QString m_workFolder;
    State m_state = NoProduct;
    ProductHeader m_header;
    CImgFileArray m_images;
    int m_current = -1;
    // Photographs added, removed or reordered, or the header changed, since the last save.
    bool m_changed = false;
    QUndoGroup *m_histories;
    CUploadAnswer m_uploadAnswer;
};
