/*
 * Unpacks a package and reads it on a worker thread, behind the transfer window. StartTransfer
 * hands the four paths to the thread, whose job extracts the archive and then reads the extracted
 * files. The job leaves its outcome in two plain fields, a product or a refusal, which Finish
 * collects. Those fields have no lock, so they may be read only after the worker has ended.
 */
#include "unpackdlg.h"

#include "package/obunzip.h"

namespace {

// Where the package goes and what it is read into.
struct UnpackTarget
{
    QString archivePath;
    QString folder;
    QString itemId;
    QString workFolder;
};

// The archive's entries unpacked and the package read on the worker; what came of it is read
// once the worker has ended.
class CUnpackThread final : public CTransferThread
{
public:
    bool Start(const UnpackTarget &target) { return StartWorker(std::make_unique<CUnpack>(target)); }
    // Nothing when the package was read or the worker was cancelled.
    std::optional<QString> Refusal() const { return job().refusal; }
    std::optional<ProductPackage::ReadProduct> TakeProduct() { return std::exchange(job().product, std::nullopt); }

private:
    class CUnpack final : public CJob
    {
    public:
        explicit CUnpack(const UnpackTarget &target)
            : m_target(target)
        { }

        void Run() override
        {
            CObUnzip archive;
            if (!archive.OpenArchive(m_target.archivePath)) {
                refusal = CUnpackDlg::kNotAnArchiveText;
                PostFinished(false);
                return;
            }
            PostStarted();
            const quint32 result = archive.ExtractAll(
                m_target.folder,
                [this](qint64 done, qint64 total) {
                    // The total is set only when it differs, as the callback reports it along with
                    // each progress step.
                    if (GetTotal() != total)
                        SetTotal(total);
                    PostProgress(done);
                },
                m_cancel);
            archive.CloseArchive();
            // A cancelled extraction sets no refusal: stopping on request is not an error.
            if (result == ZipError::kBeyondLimits)
                refusal = CObUnzip::RefusalText(archive.GetRefusal());
            else if (result != ZipError::kOk && result != ZipError::kCancelled)
                refusal = CUnpackDlg::kNotUnpackedText;
            // Reading starts only after a complete extraction, because && stops at a failure. The
            // end is posted last, when both fields have their final values.
            PostFinished(result == ZipError::kOk && Read());
        }
        void Cancel() override { m_cancel = true; }

        std::optional<QString> refusal;
        std::optional<ProductPackage::ReadProduct> product;

    private:
        // The bar starts again, counting photographs.
        bool Read()
        {
            QString why;
            product = ProductPackage::ReadPackageFiles(m_target.folder, m_target.itemId, m_target.workFolder, why,
                &m_cancel, [this](int done, int total) {
                    SetTotal(total);
                    PostProgress(done);
                });
            if (!product && !m_cancel)
                refusal = why;
            return product.has_value();
        }

        UnpackTarget m_target;
        // Set by Cancel while Run is at work on the worker, hence atomic. Extraction and reading
        // watch the same flag, so one Cancel stops either.
        std::atomic<bool> m_cancel {false};
    };

    // The cast holds because Start gives the thread a CUnpack; call this only after Start.
    CUnpack &job() const { return *static_cast<CUnpack *>(GetJob()); }
};

} // namespace

CUnpackDlg::CUnpackDlg(const QString &archivePath, const QString &folder, const QString &itemId,
    const QString &workFolder, QWidget *parent)
    : CTransferDlg(QStringLiteral("상품 파일을 풀고 있습니다."), parent)
    , m_archivePath(archivePath)
    , m_folder(folder)
    , m_itemId(itemId)
    , m_workFolder(workFolder)
{ }

std::unique_ptr<CTransferThread> CUnpackDlg::StartTransfer()
{
    auto thread = std::make_unique<CUnpackThread>();
    // Watched before it starts, so that a quick worker's first messages are not missed.
    Watch(*thread);
    if (!thread->Start({m_archivePath, m_folder, m_itemId, m_workFolder}))
        return nullptr;
    return thread;
}

QString CUnpackDlg::Finish(CTransferThread &thread, bool success)
{
    auto &unpack = static_cast<CUnpackThread &>(thread);
    if (success) {
        m_product = unpack.TakeProduct();
        return {};
    }
    return unpack.Refusal().value_or(kNotUnpackedText);
}
