#pragma once

#include "pagemetrics.h"
#include "printchoices.h"
#include "scale/imagescale.h"
#include "skin/lmsheetdlg.h"
#include "skin/pictures.h"

#include <QImage>
#include <QPageSize>
#include <QPixmap>

#include <array>

class CImgFileArray;
class CObImgButton;
class CPrintJob;
class CPrinterComboBox;
class QComboBox;
class QLineEdit;

// The print sheet: takes the place of the main window's editing area and prints the current
// photograph or all of them, one per page, at true size or fitted, on a printer of the system. It
// shows the chosen printer's paper with the current photograph on it as it will print. Its close
// button posts MainNotify::ClosePrintSheet to the main window.
class CSheetPrint final : public CLmSheetDlg
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSheetPrint)

public:
    enum ControlId
    {
        kPrinterId = 1102,
        kPropertiesId = 1092,
        kCopiesId = 1026,
        kRangeId = 1103,
        kOrientationId = 1104,
        kMethodId = 1105,
        kPrintId = 1118,
        kCloseId = 1002,
    };

    // images: the product's photographs, which outlive the sheet; current: the one on show, or -1.
    CSheetPrint(const CImgFileArray &images, int current, QWidget *parent = nullptr);

    // Places the sheet, loads the current photograph for the preview and reads the chosen
    // printer's page.
    void Open(const QRect &rect);

    CPrinterComboBox *GetPrinterList() const { return m_printers; }
    QLineEdit *GetCopiesEdit() const { return m_copies; }
    QComboBox *GetList(ControlId id) const;
    CObImgButton *GetButton(ControlId id) const;

    const PageMetrics &GetMetrics() const { return m_metrics; }
    // The paper the chosen printer prints on: its own, or what its properties dialog chose.
    QPageSize GetPaper() const;
    PrintOrientation GetOrientation() const;
    PrintMethod GetMethod() const;
    PrintRange GetRange() const;
    // Where the preview shows the paper and the photograph, in the sheet's pixels; empty when there
    // is nothing to show.
    QRect GetPreviewPaper() const;
    QRectF GetPreviewPicture() const;
    // What the preview says instead of showing paper; empty when it shows paper.
    QString GetPreviewNotice() const;
    // Under the paper: how much of a true-size photograph larger than the printable area will be
    // cut off; empty when all of it is printed.
    QString GetCutNotice() const;

protected:
    void DrawBackground(QPainter &painter) override;

private:
    CObImgButton *AddButton(ControlId id, PictureId picture, QPoint at);
    QComboBox *AddList(ControlId id, const QRect &place, const QStringList &entries);
    void ReadMetrics();
    void OnPrinterChanged();
    void OnProperties();
    void OnPrint();
    bool PrintPages(CPrintJob &job);
    void DrawPreview(QPainter &painter);
    const QPixmap &PreviewPixmap(const QRect &paper, const QRectF &picture);

    const CImgFileArray &m_images;
    int m_current;
    QImage m_photo;
    TrueSize::ImageMeasure m_measure;
    PageMetrics m_metrics;
    QPageSize m_paper; // invalid: the printer's own
    QPixmap m_header;
    std::array<QPixmap, 5> m_labels;
    QPixmap m_preview;
    QRect m_previewPaper;
    QRectF m_previewPicture;

    CPrinterComboBox *m_printers;
    QLineEdit *m_copies;
    std::array<QComboBox *, 3> m_lists {};
    std::array<CObImgButton *, 3> m_buttons {};
};
