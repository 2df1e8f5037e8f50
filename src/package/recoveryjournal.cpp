#include "recoveryjournal.h"

#include "annotations/drmgr.h"
#include "product/openproduct.h"
#include "support/imageservices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QSaveFile>

namespace {

const QString kPicturePrefix = QStringLiteral("picture-");
const QString kJpegSuffix = QStringLiteral("jpg");
const QString kPngSuffix = QStringLiteral("png");

const QString kNotWrittenText = QStringLiteral("%1 파일을 쓰지 못했습니다. 디스크 공간이 남았는지 확인해 주세요.");

// A picture on show is kept as the working copy would be; a thumbnail without loss, as the package
// carries it.
bool writePicture(const QImage &image, const QString &path)
{
    if (path.endsWith(kJpegSuffix))
        return ImageServices::saveJpeg(image, path, COpenProduct::kWorkingCopyQuality);
    return image.save(path, "PNG");
}

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Every picture of the folder that the journal no longer names.
void removePicturesBut(const QString &folder, const QStringList &kept)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({kPicturePrefix + QLatin1Char('*')}, QDir::Files)) {
        if (!kept.contains(name))
            QFile::remove(dir.filePath(name));
    }
}

} // namespace

CRecoveryJournal::CRecoveryJournal(COpenProduct &product, const QString &sessionFolder, const QString &journalName,
    ShownEdits shownEdits, QObject *parent)
    : QObject(parent)
    , m_product(product)
    , m_folder(sessionFolder)
    , m_journalName(journalName)
    , m_shownEdits(std::move(shownEdits))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &CRecoveryJournal::Write);
    connect(&product, &COpenProduct::changed, this, &CRecoveryJournal::OnChanged);
}

CRecoveryJournal::~CRecoveryJournal()
{
    m_worker.WaitAll();
}

bool CRecoveryJournal::Flush()
{
    // A canvas still making its picture holds the write back a moment; that is all it waits for.
    constexpr int kPatienceMs = 10000;
    QElapsedTimer waited;
    waited.start();
    while (!IsUpToDate() && !waited.hasExpired(kPatienceMs)) {
        if (m_delay.isActive() && m_writes == 0) {
            m_delay.stop();
            Write();
        }
        m_worker.WaitAll();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); // the writes' ends, the canvas
        if (m_delay.isActive())
            QThread::msleep(5);
    }
    return IsUpToDate() && !m_lastWriteFailed;
}

void CRecoveryJournal::OnChanged()
{
    if (!m_product.IsModified()) {
        m_delay.stop();
        End();
    } else if (m_writes > 0) {
        m_changedWhileWriting = true;
    } else if (!m_delay.isActive()) {
        m_delay.start();
    }
}

void CRecoveryJournal::Write()
{
    if (!m_product.IsModified()) {
        End();
        return;
    }
    const int current = m_product.CurrentImage();
    CDrMgr shownAnnotations;
    const bool shown = current >= 0 && m_shownEdits;
    const std::optional<QImage> shownPicture = shown ? m_shownEdits(shownAnnotations) : QImage();
    if (!shownPicture) {
        m_delay.start();
        return;
    }

    std::vector<Picture> toWrite;
    std::vector<JournalFile::PhotoFiles> files;
    QStringList kept;
    const CImgFileArray &images = m_product.Images();
    for (int i = 0; i < images.GetCount(); ++i) {
        // The picture on the canvas, or one its working copy does not hold yet.
        const QImage &unstored = i == current ? *shownPicture : images.GetAt(i).unstoredPicture;
        JournalFile::PhotoFiles photo {
            KeptName(images.GetAt(i).thumbnail, kPngSuffix, toWrite), KeptName(unstored, kJpegSuffix, toWrite)};
        for (const QString &name : {photo.thumbnail, photo.picture}) {
            if (!name.isEmpty())
                kept << name;
        }
        files.push_back(photo);
    }
    const QByteArray journal = JournalFile::Write(
        m_product, m_folder, files, shown ? &shownAnnotations : nullptr, QDateTime::currentDateTimeUtc());

    // The pictures go first: a journal on disk never names a picture that is not there yet.
    Post(
        [folder = m_folder, path = QDir(m_folder).filePath(m_journalName), journal, toWrite, kept] {
            for (const Picture &picture : toWrite) {
                if (!writePicture(picture.image, QDir(folder).filePath(picture.name)))
                    return kNotWrittenText.arg(picture.name);
            }
            for (const QString &name : kept) {
                if (!QFile::exists(QDir(folder).filePath(name)))
                    return kNotWrittenText.arg(name); // an earlier write failed to keep it
            }
            if (!writeAtomically(path, journal))
                return kNotWrittenText.arg(path);
            removePicturesBut(folder, kept);
            return QString();
        },
        kept);
}

// Nothing is unsaved: no journal, and no picture for one.
void CRecoveryJournal::End()
{
    ++m_generation;
    m_kept.clear();
    m_changedWhileWriting = false;
    Post(
        [folder = m_folder, path = QDir(m_folder).filePath(m_journalName)] {
            QFile::remove(path);
            removePicturesBut(folder, {});
            return QString();
        },
        {});
}

// The picture's name in the session folder; a picture kept there already is not written again.
QString CRecoveryJournal::KeptName(const QImage &image, const QString &suffix, std::vector<Picture> &toWrite)
{
    if (image.isNull())
        return QString();
    if (const auto kept = m_kept.constFind(image.cacheKey()); kept != m_kept.cend())
        return *kept;
    const QString name = kPicturePrefix + QString::number(++m_nextPicture) + QLatin1Char('.') + suffix;
    m_kept.insert(image.cacheKey(), name);
    toWrite.push_back({image, name});
    return name;
}

void CRecoveryJournal::Post(std::function<QString()> work, const QStringList &kept)
{
    ++m_writes;
    m_worker.Post([this, work = std::move(work), kept, generation = m_generation] {
        const QString failure = work();
        QMetaObject::invokeMethod(
            this, [this, kept, failure, generation] { Finished(kept, failure, generation); }, Qt::QueuedConnection);
        return true;
    });
}

void CRecoveryJournal::Finished(const QStringList &kept, const QString &failure, int generation)
{
    --m_writes;
    m_lastWriteFailed = !failure.isEmpty();
    if (generation == m_generation) {
        // A picture that failed may be half written: every picture is written again next time.
        if (!failure.isEmpty())
            m_kept.clear();
        else
            m_kept.removeIf([&kept](const auto &entry) { return !kept.contains(entry.value()); });
    }
    if (failure.isEmpty())
        emit written();
    else
        emit failed(failure);
    if (m_changedWhileWriting) {
        m_changedWhileWriting = false;
        OnChanged();
    }
}
