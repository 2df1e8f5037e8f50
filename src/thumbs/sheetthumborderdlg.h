#pragma once

#include "skin/lmsheetdlg.h"
#include "skin/pictures.h"
#include "thumbs/ordersheetlayout.h"

#include <QList>
#include <QPixmap>
#include <QStringList>

#include <array>

class CImgFileArray;
class CLmThumbOrderCtrl;
class CObImgButton;
class COrderPreviewPanel;
enum class OrderGridNotify : int;

// The image order sheet: takes the place of the main window's editing area with every photograph
// of the product in a grid the seller rearranges by dragging, a large preview of the photograph
// last pressed, and a header with the count and the buttons OK, cancel and reset. It ends by
// posting MainNotify::ImageOrder to the main window with 1 (confirmed: read GetOrder) or 0.
class CSheetThumbOrderDlg final : public CLmSheetDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSheetThumbOrderDlg)

public:
    enum ControlId
    {
        kOkId = 1011,
        kCancelId = 1010,
        kResetId = 1098,
    };

    explicit CSheetThumbOrderDlg(QWidget *parent = nullptr);

    // Places the sheet and fills the grid from the photographs' thumbnails in the product's order.
    // The sheet keeps what it needs of them, so it does not hold on to the photographs.
    void Open(const QRect &rect, const CImgFileArray &images);

    // The confirmed order: new position i takes the photograph that was at order[i]; empty until
    // the seller confirms.
    const QList<int> &GetOrder() const { return m_confirmed; }
    QString GetCountText() const;

    CLmThumbOrderCtrl *GetGrid() const { return m_grid; }
    COrderPreviewPanel *GetPreview() const { return m_preview; }
    CObImgButton *GetButton(ControlId id) const;

protected:
    void Layout() override;
    void DrawBackground(QPainter &painter) override;
    void ExcludeFromPaint(QRegion &region) override;

private:
    CObImgButton *AddButton(ControlId id, PictureId picture);
    int HeaderHeight() const { return m_header.height(); }
    void OnGridNotify(OrderGridNotify code, int value);
    void OnArrow(OrderSheetLayout::Arrow which);
    // Shows that photograph's working copy in the preview; one that cannot be read shows no picture.
    void ShowPreview(int index);
    void OnOk();

    QPixmap m_header;
    QPixmap m_hint;
    std::array<CObImgButton *, 3> m_buttons {};
    COrderPreviewPanel *m_preview;
    CLmThumbOrderCtrl *m_grid;
    QStringList m_workingPaths;
    QList<int> m_confirmed;
};
