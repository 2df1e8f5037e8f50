#pragma once

#include "imgfilearray.h"
#include "productheader.h"
#include "support/uploadanswer.h"

#include <QImage>
#include <QObject>
#include <QString>

class CDrMgr;

namespace NvXml {
class CXmlNode;
}

// The product the editor works on: its header, its photographs, which photograph is shown, whether
// it changed since the last save, and the service's answer to the last upload. The thumbnail strip
// and the canvas follow it through its signals.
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

    // Working copies of the photographs are made in workFolder.
    explicit COpenProduct(const QString &workFolder, QObject *parent = nullptr);
    ~COpenProduct() override;

    // Where the working copies and the files of a save are kept.
    const QString &WorkFolder() const { return m_workFolder; }
    State GetState() const { return m_state; }
    void SetState(State state) { m_state = state; }
    ProductHeader &Header() { return m_header; }
    const ProductHeader &Header() const { return m_header; }
    const CImgFileArray &Images() const { return m_images; }
    CImgFileArray &Images() { return m_images; }
    int CurrentImage() const { return m_current; }
    // An index of the image set, or -1 for none.
    void SetCurrentImage(int index);
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    const CUploadAnswer &GetUploadAnswer() const { return m_uploadAnswer; }
    void SetUploadAnswer(const CUploadAnswer &answer) { m_uploadAnswer = answer; }

    // Adds a photograph from the seller's disk: copies it into the work folder (never over a file
    // already there) and makes its thumbnail. False, with nothing left behind, when the path has no
    // folder, the copy cannot be made or the picture cannot be read.
    bool AddImageFile(const QString &path);
    // Adds a photograph of an opened package: its working copy as above, its measurement and
    // annotations from the package's item element.
    bool AddPackageImage(const QString &path, const std::shared_ptr<NvXml::CXmlNode> &item);
    // Removes a photograph and deletes its working copy; ignored for an index outside the set.
    void RemoveImage(int index);
    // Back to no product: no photographs (their working copies deleted), an empty header and
    // upload answer, nothing shown, not modified.
    void ClearProduct();
    // Puts what the canvas holds back into the photograph on show: copies of its annotations, and,
    // when the canvas changed its picture, that picture over the working copy (JPEG, quality 100).
    // False when the picture could not be saved; the working copy is then as it was.
    bool StoreCanvas(const CDrMgr &annotations, const QImage *changedPicture);

signals:
    void imageAdded(int index);
    void imageRemoved(int index);
    // -1: nothing is shown, the canvas empties.
    void currentImageChanged(int index);
    // The strip and the canvas empty.
    void productCleared();

private:
    std::unique_ptr<CImgFile> makeImage(const QString &path);
    void deleteImages();

    QString m_workFolder;
    State m_state = NoProduct;
    ProductHeader m_header;
    CImgFileArray m_images;
    int m_current = -1;
    bool m_modified = false;
    CUploadAnswer m_uploadAnswer;
};
