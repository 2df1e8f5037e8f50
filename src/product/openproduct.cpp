#include "openproduct.h"

#include "edithistory.h"
#include "support/imageservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QUndoGroup>
#include <QUndoStack>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

const QString kMeasureStep = QStringLiteral("실측 측정");

} // namespace

COpenProduct::COpenProduct(const QString &workFolder, QObject *parent)
    : QObject(parent)
    , m_workFolder(workFolder)
    , m_histories(new QUndoGroup(this))
{ }

// The work folder is emptied as a whole when the editor ends, so the working copies stay here; the
// ones being written are waited for.
COpenProduct::~COpenProduct()
{
    for (int i = 0; i < m_images.GetCount(); ++i)
        m_images.GetAt(i).storing.waitForFinished();
}

QThreadPool &COpenProduct::StoreWorker()
{
    static QPointer<QThreadPool> worker;
    if (!worker) {
        worker = new QThreadPool(QCoreApplication::instance());
        worker->setMaxThreadCount(1);
    }
    return *worker;
}

void COpenProduct::SetCurrentImage(int index)
{
    if (index < -1 || index >= m_images.GetCount() || index == m_current)
        return;
    m_current = index;
    QUndoStack *history = nullptr;
    if (index >= 0) {
        history = &m_images.GetAt(index).History().Stack();
        if (!m_histories->stacks().contains(history))
            m_histories->addStack(history);
    }
    m_histories->setActiveStack(history);
    emit currentImageChanged(m_current);
}

bool COpenProduct::IsModified() const
{
    if (m_changed)
        return true;
    for (int i = 0; i < m_images.GetCount(); ++i) {
        if (m_images.GetAt(i).HasUnsavedEdits())
            return true;
    }
    return false;
}

void COpenProduct::MarkSaved()
{
    m_changed = false;
    for (int i = 0; i < m_images.GetCount(); ++i) {
        if (m_images.GetAt(i).HasUnsavedEdits())
            m_images.GetAt(i).History().Stack().setClean();
    }
    emit changed();
}

CImgFile &COpenProduct::append(std::unique_ptr<CImgFile> image)
{
    CImgFile &added = m_images.Add(std::move(image));
    // The history reports by photograph, whatever place the photograph has by then.
    connect(&added.History(), &CEditHistory::measurementChanged, this, [this, photo = &added] {
        if (const int index = indexOf(photo); index >= 0)
            emit measurementChanged(index);
    });
    // Every step done, taken back or done again changes what the product holds.
    connect(&added.History().Stack(), &QUndoStack::indexChanged, this, &COpenProduct::changed);
    emit imageAdded(m_images.GetCount() - 1);
    emit changed();
    return added;
}

int COpenProduct::indexOf(const CImgFile *image) const
{
    for (int i = 0; i < m_images.GetCount(); ++i) {
        if (&m_images.GetAt(i) == image)
            return i;
    }
    return -1;
}

PhotoImport::Outcome COpenProduct::ImportFile(const QString &path, const QString &workFolder)
{
    const QString source = QDir::fromNativeSeparators(path);
    const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
    // A path without a folder is no file the seller chose: refused without a word.
    if (slash <= 0 || slash + 1 == source.size() || !QDir().mkpath(workFolder))
        return PhotoImport::ImportRefusal {PhotoImport::ImportRefusal::Unreadable, QString()};
    return PhotoImport::ImportPhoto(path, workFolder);
}

bool COpenProduct::AddImported(const QString &path, PhotoImport::Outcome imported, QString *refusal)
{
    if (const auto *refused = std::get_if<PhotoImport::ImportRefusal>(&imported)) {
        if (refusal && refused->reason != PhotoImport::ImportRefusal::AlreadyAdded)
            *refusal = refused->message;
        return false;
    }
    auto &photo = std::get<PhotoImport::ImportedPhoto>(imported);
    auto image = std::make_unique<CImgFile>();
    image->sourcePath = path;
    image->workingPath = photo.workingPath;
    image->fileName = QFileInfo(QDir::fromNativeSeparators(path)).fileName();
    image->thumbnail = std::move(photo.thumbnail);
    image->imageWidth = photo.fullSize.width();
    image->imageHeight = photo.fullSize.height();
    m_changed = true;
    append(std::move(image));
    return true;
}

bool COpenProduct::AddImageFile(const QString &path, QString *refusal)
{
    return AddImported(path, ImportFile(path, m_workFolder), refusal);
}

bool COpenProduct::AddPackageImage(std::unique_ptr<CImgFile> image)
{
    return addWorkingCopy(std::move(image), false);
}

bool COpenProduct::AddRecoveredImage(std::unique_ptr<CImgFile> image)
{
    return addWorkingCopy(std::move(image), true);
}

bool COpenProduct::addWorkingCopy(std::unique_ptr<CImgFile> image, bool isChange)
{
    const QFileInfo working(image->workingPath);
    if (working.absolutePath() != QFileInfo(m_workFolder).absoluteFilePath() || !working.isFile())
        return false;
    if (image->thumbnail.isNull() && !image->MakeThumbnail())
        return false;
    m_changed = m_changed || isChange;
    append(std::move(image));
    return true;
}

void COpenProduct::RemoveImage(int index)
{
    if (index < 0 || index >= m_images.GetCount())
        return;
    if (index == m_current)
        SetCurrentImage(-1);
    const std::unique_ptr<CImgFile> image = m_images.RemoveAt(index);
    image->storing.waitForFinished();
    QFile::remove(image->workingPath);
    emit imageRemoved(index);
    if (index < m_current) {
        // The photograph on show moved one place forward; it stays the one on show.
        --m_current;
        emit currentImageChanged(m_current);
    }
    emit changed();
}

bool COpenProduct::Reorder(const QList<int> &order)
{
    if (!CImgFileArray::IsOrder(order, m_images.GetCount()))
        return false;
    SetCurrentImage(-1);
    m_images.Reorder(order);
    // Confirming the order as it was changes nothing.
    if (!std::is_sorted(order.begin(), order.end()))
        m_changed = true;
    emit imagesReordered(order);
    emit changed();
    return true;
}

void COpenProduct::SetHeader(const ProductHeader &header)
{
    if (header == m_header)
        return;
    m_header = header;
    m_changed = true;
    emit changed();
}

void COpenProduct::SetState(State state)
{
    m_state = state;
    emit changed();
}

void COpenProduct::SetUploadAnswer(const CUploadAnswer &answer)
{
    m_uploadAnswer = answer;
    emit changed();
}

void COpenProduct::Measure(int index, const Measurement &measurement)
{
    if (index < 0 || index >= m_images.GetCount() || !measurement.IsMeasured())
        return;
    m_images.GetAt(index).History().RecordMeasurement(kMeasureStep, measurement);
}

void COpenProduct::SetThumbnail(int index, const QImage &thumbnail)
{
    if (index < 0 || index >= m_images.GetCount())
        return;
    m_images.GetAt(index).thumbnail = thumbnail;
    emit thumbnailChanged(index);
    emit changed();
}

bool COpenProduct::TakeOver(COpenProduct &opened)
{
    ClearProduct();
    if (!QDir().mkpath(m_workFolder))
        return false;
    while (!opened.m_images.IsEmpty()) {
        std::unique_ptr<CImgFile> image = opened.m_images.RemoveAt(0);
        if (!image->MoveWorkingCopy(m_workFolder)) {
            QFile::remove(image->workingPath);
            opened.ClearProduct();
            ClearProduct();
            return false;
        }
        append(std::move(image));
    }
    m_header = opened.m_header;
    m_state = opened.m_state;
    m_uploadAnswer = opened.m_uploadAnswer;
    opened.ClearProduct();
    emit changed();
    return true;
}

void COpenProduct::ClearProduct()
{
    SetCurrentImage(-1);
    deleteImages();
    m_uploadAnswer.Clear();
    m_changed = false;
    m_state = NoProduct;
    m_header.Clear();
    emit productCleared();
    emit changed();
}

// Each photograph leaves the set before it is destroyed, so whatever hears of the histories going
// sees the product whole.
void COpenProduct::deleteImages()
{
    m_histories->setActiveStack(nullptr);
    while (!m_images.IsEmpty()) {
        const std::unique_ptr<CImgFile> image = m_images.RemoveAt(m_images.GetCount() - 1);
        image->storing.waitForFinished();
        QFile::remove(image->workingPath);
    }
}

bool COpenProduct::StoreCanvas(const CDrMgr &annotations, const QImage *changedPicture)
{
    if (m_current < 0)
        return true;
    CImgFile &image = m_images.GetAt(m_current);
    image.annotations.CopyList(annotations);
    if (!changedPicture)
        return true;
    return ImageServices::saveJpeg(*changedPicture, image.workingPath, kWorkingCopyQuality);
}

void COpenProduct::StoreCanvasBehind(const CDrMgr &annotations, const QImage *changedPicture)
{
    if (m_current < 0)
        return;
    CImgFile &image = m_images.GetAt(m_current);
    image.annotations.CopyList(annotations);
    if (!changedPicture)
        return;
    // One write of a photograph at a time: the later picture is written last.
    image.storing.waitForFinished();
    takeStored(image);
    image.unstoredPicture = *changedPicture;
    // The write tells the window's thread when it is done (a continuation attached with then() can
    // deadlock with a write that ends at that moment).
    image.storing = QtConcurrent::run(
        &StoreWorker(), [this, written = &image, picture = *changedPicture, path = image.workingPath] {
            const bool stored = ImageServices::saveJpeg(picture, path, kWorkingCopyQuality);
            QMetaObject::invokeMethod(
                this, [this, written, key = picture.cacheKey()] { storeDone(written, key); }, Qt::QueuedConnection);
            return stored;
        });
}

// On the window's thread, once the write of the picture with key is done, unless a later picture
// took its place or the working copies were settled meanwhile.
void COpenProduct::storeDone(const CImgFile *written, qint64 key)
{
    const int index = indexOf(written);
    if (index < 0)
        return; // removed meanwhile
    CImgFile &photo = m_images.GetAt(index);
    if (!photo.storing.isValid() || photo.unstoredPicture.cacheKey() != key)
        return;
    photo.storing.waitForFinished(); // the write is returning
    if (!takeStored(photo))
        emit workingCopyNotStored(index);
}

// Takes the result of the photograph's write once it is done: the picture goes when the working
// copy holds it. False while a picture is kept that the working copy does not hold.
bool COpenProduct::takeStored(CImgFile &image)
{
    if (image.storing.isValid() && image.storing.isFinished()) {
        if (image.storing.result())
            image.unstoredPicture = QImage();
        image.storing = {};
    }
    return image.unstoredPicture.isNull();
}

bool COpenProduct::SettleWorkingCopies()
{
    bool stored = true;
    for (int i = 0; i < m_images.GetCount(); ++i) {
        CImgFile &image = m_images.GetAt(i);
        image.storing.waitForFinished();
        if (takeStored(image))
            continue;
        if (ImageServices::saveJpeg(image.unstoredPicture, image.workingPath, kWorkingCopyQuality))
            image.unstoredPicture = QImage();
        else
            stored = false;
    }
    return stored;
}
