#pragma once

#include "skin/progressdlg.h"

class CPhotoImporter;

// The progress of a selection of photographs being added: how many of them are in, and Cancel,
// which stops the importer and keeps the window until the imports under way have ended, so nothing
// of them is left half-written once it closes. It ends Accepted when every photograph was settled,
// Rejected when cancelled.
class CAddPhotosDlg final : public CProgressDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAddPhotosDlg)

public:
    // %1: the photographs settled so far, %2: all those chosen.
    static inline const QString kAddingText = QStringLiteral("사진을 추가하고 있습니다. (%1 / %2)");
    static inline const QString kStoppingText = QStringLiteral("사진 추가를 멈추고 있습니다.");

    // The importer must outlive the window and not have finished yet.
    explicit CAddPhotosDlg(CPhotoImporter &importer, QWidget *parent = nullptr);

    void reject() override;

private:
    void Follow(int settled, int total);
    void Finished();

    CPhotoImporter &m_importer;
};
