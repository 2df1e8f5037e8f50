/*
 * Lets the seller choose how to print, previews the current photograph on the paper, and runs the
 * print. The constructor builds the controls; Open then loads the photograph, fills the printer
 * list and reads the first page metrics. A change of printer or paper reads the metrics again,
 * while orientation and method just repaint, because painting works the preview out from m_metrics
 * and the lists' present choices. Printing does not use those metrics: OnPrint hands the choices
 * to a CPrintJob, which measures the printer it opens itself.
 */
#include "sheetprint.h"

#include "printchoices.h"
#include "printercombobox.h"
#include "printerdevice.h"
#include "printjob.h"
#include "printlayout.h"
#include "printpreview.h"
#include "product/imgfilearray.h"
#include "skin/lmmessage.h"
#include "skin/obimgbutton.h"
#include "skin/pictures.h"
#include "support/imageservices.h"
#include "support/koreanfonts.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>

namespace {

const QColor kBackground(96, 96, 96);
constexpr int kLabelTop = 3;

// A caption picture and its left edge; the captions share kLabelTop.
struct Label
{
    PictureId picture;
    int x;
};
// m_labels holds the loaded pictures under the same indexes, so both arrays need the same length
// and order.
const std::array<Label, 5> kLabels = {{
    {Pictures::kPrinterLabel, 17},
    {Pictures::kCopiesLabel, 330},
    {Pictures::kRangeLabel, 464},
    {Pictures::kOrientationLabel, 632},
    {Pictures::kMethodLabel, 768},
}};

// The controls end at y = 28, well above the preview, which starts at CPrintPreview::kTopMargin,
// 66.
const QRect kPrinterPlace(79, 7, 155, 21);
const QRect kCopiesPlace(378, 7, 59, 21);
const QRect kRangePlace(514, 7, 89, 21);
const QRect kOrientationPlace(679, 7, 67, 21);
const QRect kMethodPlace(812, 7, 94, 21);

const QString kFirstCopies = QStringLiteral("1");
// The entries of these three lists stand in the order of PrintRange, PrintOrientation and
// PrintMethod, because the getters cast the list index straight to the enum. Reordering one side
// alone would change what a choice means.
const QStringList kRanges = {QStringLiteral("현재이미지"), QStringLiteral("전체이미지")};
const QStringList kOrientations = {QStringLiteral("세로"), QStringLiteral("가로")};
const QStringList kMethods = {QStringLiteral("루메트라"), QStringLiteral("화면맞춤")};

const QString kNoPage = QStringLiteral("DC 생성오류");
const QString kNoCopies = QStringLiteral("프린트 할 매수를 선택하세요.");
const QString kNotReady = QStringLiteral("프린트를 준비하지 못했습니다.");
const QString kPageFailed = QStringLiteral("Printing Job Fail");
const QString kNoPrinter = QStringLiteral("설치된 프린터가 없습니다.");
// %1 across, %2 down, in millimetres.
const QString kCutNotice = QStringLiteral("실제 크기로는 인쇄 영역보다 커서 가로 %1 mm, 세로 %2 mm가 잘립니다.");
const QString kNothingPrinted = QStringLiteral("사진 파일을 읽을 수 없어 인쇄할 페이지가 없습니다.");

constexpr int kNoticePoints = 10;

// Joins the photograph's stored measurement with a size from the caller: the loaded picture's size
// for the preview, an empty one for printing, where PrintPage fills it in.
TrueSize::ImageMeasure MeasureOf(const CImgFile &photo, QSize size)
{
    return {size, photo.measurement.lengthMm, photo.measurement.pixelsPerMm};
}

} // namespace

CSheetPrint::CSheetPrint(const CImgFileArray &images, int current, QWidget *parent)
    : CLmSheetDlg(parent)
    , m_images(images)
    , m_current(current)
    , m_printers(new CPrinterComboBox(this))
    , m_copies(new QLineEdit(kFirstCopies, this))
{
    setWindowFlags(Qt::Widget); // a child of the main window, in place of its editing area
    // A picture that cannot be loaded leaves its pixmap null; the sheet still works, without that
    // decoration.
    if (const std::optional<QImage> header = Pictures::load(Pictures::kSheetHeader))
        m_header = QPixmap::fromImage(*header);
    for (size_t i = 0; i < kLabels.size(); ++i) {
        if (const std::optional<QImage> label = Pictures::load(kLabels[i].picture))
            m_labels[i] = QPixmap::fromImage(*label);
    }

    m_printers->setGeometry(kPrinterPlace);
    m_copies->setGeometry(kCopiesPlace);
    AddList(kRangeId, kRangePlace, kRanges);
    AddList(kOrientationId, kOrientationPlace, kOrientations);
    AddList(kMethodId, kMethodPlace, kMethods);
    AddButton(kPropertiesId, Pictures::kPrinterProperties, {245, 6});
    AddButton(kPrintId, Pictures::kPrintPage, {922, 6});
    AddButton(kCloseId, Pictures::kPrintClose, {968, 6});

    // Neither choice needs the printer to be asked again: the metrics are upright and the preview
    // turns them itself. The lists must exist by now, as GetList finds them by id.
    connect(GetList(kOrientationId), &QComboBox::currentIndexChanged, this, [this] { update(); });
    connect(GetList(kMethodId), &QComboBox::currentIndexChanged, this, [this] { update(); });
    connect(GetButton(kPropertiesId), &CObImgButton::clicked, this, &CSheetPrint::OnProperties);
    connect(GetButton(kPrintId), &CObImgButton::clicked, this, &CSheetPrint::OnPrint);
    // The sheet asks to be closed instead of deleting itself, since the host owns it.
    connect(
        GetButton(kCloseId), &CObImgButton::clicked, this, [this] { PostMainNotify(MainNotify::ClosePrintSheet, 0); });
}

// Puts a button with its top left corner at the given point and records it in the first free slot
// of m_buttons, which must have one left.
CObImgButton *CSheetPrint::AddButton(ControlId id, PictureId picture, QPoint at)
{
    auto *button = new CObImgButton(this, id);
    button->SetImage(picture, at.x(), at.y());
    // A click leaves the keyboard focus where it was, for instance in the copies field.
    button->setFocusPolicy(Qt::NoFocus);
    *std::find(m_buttons.begin(), m_buttons.end(), nullptr) = button;
    return button;
}

// Records the list in the first free slot of m_lists, which must have one left.
QComboBox *CSheetPrint::AddList(ControlId id, const QRect &place, const QStringList &entries)
{
    auto *list = new QComboBox(this);
    // A QComboBox has no number of its own, so the id is kept as the object name, which GetList
    // compares.
    list->setObjectName(QString::number(id));
    list->addItems(entries);
    list->setGeometry(place);
    *std::find(m_lists.begin(), m_lists.end(), nullptr) = list;
    return list;
}

CObImgButton *CSheetPrint::GetButton(ControlId id) const
{
    // Slots not yet filled are null and are passed over; an id that was not added gives nullptr.
    for (CObImgButton *button : m_buttons) {
        if (button && button->GetId() == id)
            return button;
    }
    return nullptr;
}

QComboBox *CSheetPrint::GetList(ControlId id) const
{
    // The printer list is held in m_printers and not in m_lists.
    if (id == kPrinterId)
        return m_printers;
    for (QComboBox *list : m_lists) {
        if (list && list->objectName() == QString::number(id))
            return list;
    }
    return nullptr;
}

// Completes the sheet after construction. If the current index is out of range or the photograph
// cannot be loaded, m_photo stays null and the preview shows bare paper.
void CSheetPrint::Open(const QRect &rect)
{
    setGeometry(rect);
    if (m_current >= 0 && m_current < m_images.GetCount()) {
        const CImgFile &photo = m_images.GetAt(m_current);
        if (const std::optional<QImage> loaded = ImageServices::loadPhoto(photo.workingPath)) {
            m_photo = *loaded;
            // The size is that of the picture just loaded, so the preview's scale matches the
            // pixels it draws.
            m_measure = MeasureOf(photo, m_photo.size());
        }
    }
    m_printers->Fill();
    // Connected after Fill, so filling the list does not read the metrics for entries chosen on
    // the way; the one call below does it. A second Open would connect the signal twice.
    connect(m_printers, &QComboBox::currentIndexChanged, this, &CSheetPrint::OnPrinterChanged);
    ReadMetrics();
}

QPageSize CSheetPrint::GetPaper() const
{
    // m_paper is invalid until the seller accepts the page set-up, and again after a change of
    // printer.
    return m_paper.isValid() ? m_paper : PrinterDevice::DefaultPaper(m_printers->GetPrinterName());
}

PrintOrientation CSheetPrint::GetOrientation() const
{
    return PrintOrientation(GetList(kOrientationId)->currentIndex());
}

PrintMethod CSheetPrint::GetMethod() const
{
    return PrintMethod(GetList(kMethodId)->currentIndex());
}

PrintRange CSheetPrint::GetRange() const
{
    return PrintRange(GetList(kRangeId)->currentIndex());
}

void CSheetPrint::OnPrinterChanged()
{
    m_paper = QPageSize(); // each printer starts on its own paper
    ReadMetrics();
}

void CSheetPrint::ReadMetrics()
{
    // Cleared first, so after a failure the preview shows no paper instead of the previous
    // printer's page.
    m_metrics = {};
    const QString printer = m_printers->GetPrinterName();
    if (printer.isEmpty()) {
        // No message here: DrawPreview writes the notice about missing printers in the preview's
        // place.
        update();
        return;
    }
    const std::optional<PageMetrics> metrics = PrinterDevice::ReadMetrics(printer, m_paper);
    if (metrics)
        m_metrics = *metrics;
    update();
    if (!metrics)
        LmMessage(this, kNoPage);
}

// The printer's own page set-up; its paper and orientation come back to the sheet.
void CSheetPrint::OnProperties()
{
    // A printer opened just for the dialog. It is dropped at the end, so what must last is copied
    // to m_paper and the orientation list.
    std::unique_ptr<QPrinter> printer = PrinterDevice::Open(m_printers->GetPrinterName());
    if (!printer)
        return;
    // The dialog starts from the sheet's present choices.
    PrinterDevice::SetPage(*printer, GetPaper(),
        GetOrientation() == PrintOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog dialog(printer.get(), this);
    // Cancelling leaves paper, orientation and metrics as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout chosen = printer->pageLayout();
    m_paper = chosen.pageSize();
    const PrintOrientation orientation
        = chosen.orientation() == QPageLayout::Landscape ? PrintOrientation::Landscape : PrintOrientation::Portrait;
    // Sets the list that GetOrientation reads, so the preview and the print both follow the
    // dialog.
    GetList(kOrientationId)->setCurrentIndex(int(orientation));
    // Needed even when the orientation is unchanged, because the paper may be another one.
    ReadMetrics();
}

// Checks the copies and the printer before it opens anything, then prints the range as one
// document and shows at most one closing message.
void CSheetPrint::OnPrint()
{
    const std::optional<int> copies = PrintChoices::ParseCopies(m_copies->text());
    if (!copies) {
        LmMessage(this, kNoCopies);
        return;
    }
    const QString printer = m_printers->GetPrinterName();
    if (printer.isEmpty()) {
        LmMessage(this, kNoPrinter);
        return;
    }

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    CPrintJob job;
    // The order matters: PrintPages needs the printer that Begin opened, and is not run when Begin
    // fails.
    const bool ready = job.Begin({printer, GetPaper(), *copies, GetOrientation()}) && PrintPages(job);
    // With no page started there is no document to send, so End is not called.
    const bool printable = ready && job.PageCount() > 0;
    const bool sent = printable && job.End();
    // The normal cursor returns before a message is shown.
    QGuiApplication::restoreOverrideCursor();
    // The earliest cause is the one told. This one covers both a printer that could not be opened
    // and one that refused the first page.
    if (!ready)
        LmMessage(this, kNotReady);
    else if (!printable)
        LmMessage(this, kNothingPrinted);
    else if (!sent)
        LmMessage(this, kPageFailed);
}

// One page for each photograph of the range; a page that fails is told and the next one printed.
// False when the printer would not take the document at all.
bool CSheetPrint::PrintPages(CPrintJob &job)
{
    for (int index : PrintChoices::PagesToPrint(GetRange(), m_current, m_images.GetCount())) {
        const CImgFile &photo = m_images.GetAt(index);
        // The size is left empty because PrintPage takes it from the file it loads.
        switch (job.PrintPage(photo.workingPath, MeasureOf(photo, {}), GetMethod())) {
        case CPrintJob::PageResult::NotReady:
            return false;
        case CPrintJob::PageResult::Failed:
            // The wait cursor is lifted for the message and set again afterwards, so that the
            // single restore in OnPrint still matches one override.
            QGuiApplication::restoreOverrideCursor();
            LmMessage(this, kPageFailed);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            break;
        case CPrintJob::PageResult::Printed:
        // A skipped photograph is passed over without a message; OnPrint speaks up only if no page
        // came out at all.
        case CPrintJob::PageResult::Skipped:
            break;
        }
    }
    return true;
}

QRect CSheetPrint::GetPreviewPaper() const
{
    // Built anew from the present choices at each call, so there is no layout to keep up to date;
    // unknown metrics give an empty rectangle.
    return CPrintPreview(m_metrics, GetOrientation()).Paper(size());
}

QRectF CSheetPrint::GetPreviewPicture() const
{
    if (m_photo.isNull())
        return {};
    // The rectangle is in the sheet's coordinates and may reach beyond the paper at true size.
    return CPrintPreview(m_metrics, GetOrientation()).Picture(GetPreviewPaper(), m_measure, GetMethod());
}

QString CSheetPrint::GetCutNotice() const
{
    if (m_photo.isNull() || !m_metrics.IsKnown())
        return {};
    const QSizeF cut = CPrintLayout(m_metrics).CutMm(m_measure, PrintChoices::PrintsTrueSize(GetMethod(), m_measure));
    // Less than a tenth of a millimetre is no cut a seller could see.
    if (cut.width() < 0.1 && cut.height() < 0.1)
        return {};
    // Both numbers are given once either reaches 0.1, so a cut of 19.98 mm across and none down
    // reads 20.0 and 0.0.
    return kCutNotice.arg(QString::number(cut.width(), 'f', 1), QString::number(cut.height(), 'f', 1));
}

QString CSheetPrint::GetPreviewNotice() const
{
    return m_printers->count() == 0 ? kNoPrinter : QString();
}

void CSheetPrint::DrawBackground(QPainter &painter)
{
    // Painted from back to front: the fill, the header strip repeated across the width, the
    // captions on it, then the preview.
    painter.fillRect(rect(), kBackground);
    if (!m_header.isNull())
        painter.drawTiledPixmap(QRect(0, 0, width(), m_header.height()), m_header);
    for (size_t i = 0; i < kLabels.size(); ++i)
        painter.drawPixmap(kLabels[i].x, kLabelTop, m_labels[i]);
    DrawPreview(painter);
}

void CSheetPrint::DrawPreview(QPainter &painter)
{
    // With no printer there is no page to show, so the notice takes the whole preview space.
    if (const QString notice = GetPreviewNotice(); !notice.isEmpty()) {
        QFont font(KoreanFonts::kGulim.toString());
        font.setPointSize(kNoticePoints);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect().adjusted(CPrintPreview::kSideMargin, CPrintPreview::kTopMargin,
                             -CPrintPreview::kSideMargin, -CPrintPreview::kBottomMargin),
            Qt::AlignCenter, notice);
        return;
    }
    const QRect paper = GetPreviewPaper();
    // The metrics could not be read, or the sheet is too small to hold a paper.
    if (paper.isEmpty())
        return;
    painter.drawPixmap(paper.topLeft(), PreviewPixmap(paper, GetPreviewPicture()));
    if (const QString cut = GetCutNotice(); !cut.isEmpty()) {
        QFont font(KoreanFonts::kGulim.toString());
        font.setPointSize(kNoticePoints);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // QRect::bottom is the last row inside the paper, so the text starts one row below it, in
        // the strip the preview keeps free.
        painter.drawText(QRect(0, paper.bottom() + 1, width(), CPrintPreview::kBottomMargin), Qt::AlignCenter, cut);
    }
}

// The paper with the photograph on it, drawn once for each size and place rather than at every
// paint. It is no larger than the paper, however far a true-size photograph reaches beyond it.
const QPixmap &CSheetPrint::PreviewPixmap(const QRect &paper, const QRectF &picture)
{
    // The photograph is not part of this comparison. It is set in Open, before the first preview;
    // code that replaces m_photo later must also clear m_preview.
    if (m_previewPaper == paper && m_previewPicture == picture && !m_preview.isNull())
        return m_preview;
    m_previewPaper = paper;
    m_previewPicture = picture;
    QImage preview(paper.size(), QImage::Format_RGB32);
    preview.fill(Qt::white);
    if (!picture.isEmpty()) {
        QPainter painter(&preview);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moves the photograph from sheet coordinates to the image's own: with the paper at x =
        // 262, a photograph at 381.9 is drawn at 119.9. What falls outside the image is cut off.
        painter.drawImage(picture.translated(-paper.topLeft()), m_photo);
    }
    m_preview = QPixmap::fromImage(preview);
    return m_preview;
}
