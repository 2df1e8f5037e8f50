#include "unpackdlg.h"

#include "package/obunzip.h"

#include <optional>

namespace {

// The archive's entries unpacked on the worker; what went wrong is read once it has ended.
class CUnpackThread final : public CTransferThread
{
public:
    bool Start(const QString &archivePath, const QString &folder)
    {
        return StartWorker(std::make_unique<CUnpack>(archivePath, folder));
    }
    // Nothing when every entry was unpacked or the worker was cancelled.
    std::optional<QString> Refusal() const { return static_cast<const CUnpack *>(GetJob())->refusal; }

private:
    class CUnpack final : public CJob
    {
    public:
        CUnpack(const QString &archivePath, const QString &folder)
            : m_archivePath(archivePath)
            , m_folder(folder)
        { }

        void Run() override
        {
            CObUnzip archive;
            if (!archive.OpenArchive(m_archivePath)) {
                refusal = CUnpackDlg::kNotAnArchiveText;
                PostFinished(false);
                return;
            }
            PostStarted();
            const quint32 result = archive.ExtractAll(
                m_folder,
                [this](qint64 done, qint64 total) {
                    if (GetTotal() != total)
                        SetTotal(total);
                    PostProgress(done);
                },
                m_cancel);
            archive.CloseArchive();
            if (result == ZipError::kBeyondLimits)
                refusal = CObUnzip::RefusalText(archive.GetRefusal());
            else if (result != ZipError::kOk && result != ZipError::kCancelled)
                refusal = CUnpackDlg::kNotUnpackedText;
            PostFinished(result == ZipError::kOk);
        }
        void Cancel() override { m_cancel = true; }

        std::optional<QString> refusal;

    private:
        QString m_archivePath;
        QString m_folder;
        std::atomic<bool> m_cancel {false};
    };
};

} // namespace

CUnpackDlg::CUnpackDlg(const QString &archivePath, const QString &folder, QWidget *parent)
    : CTransferDlg(QStringLiteral("상품 파일을 풀고 있습니다."), parent)
    , m_archivePath(archivePath)
    , m_folder(folder)
{ }

std::unique_ptr<CTransferThread> CUnpackDlg::StartTransfer()
{
    auto thread = std::make_unique<CUnpackThread>();
    Watch(*thread);
    if (!thread->Start(m_archivePath, m_folder))
        return nullptr;
    return thread;
}

QString CUnpackDlg::Finish(CTransferThread &thread, bool success)
{
    if (success)
        return {};
    return static_cast<CUnpackThread &>(thread).Refusal().value_or(kNotUnpackedText);
}
