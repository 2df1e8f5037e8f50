// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "canvas/lmeditctrl.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "mainwindowfixture.h"
#include "modalplayer.h"
#include "print/printercombobox.h"
#include "print/printsheetprovider.h"
#include "print/sheetprint.h"
#include "printedpdf.h"
#include "product/imgfilearray.h"
#include "product/openproduct.h"
#include "skin/obimgbutton.h"
#include "testenvironment.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Rendered pages are read at 20 dots per millimetre: 0.1 % of 150 mm is 3 dots.
constexpr int kDotsPerMm = 20;
const QRect kSheetRect(0, 0, 1266, 710);
const QString kCopiesRefused = QStringLiteral("message: 프린트 할 매수를 선택하세요.");
// The title of every job the editor prints, as the queue lists it.
const QString kJobTitle = QStringLiteral("LmEditor Print");

// A photograph whose left half is near black and right half mid grey, both darker than paper, so a
// printed page shows where it lies and where its middle went.
QString writeHalves(const QTemporaryDir &folder, const QString &name, QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(QColor(140, 140, 140));
    QPainter(&photo).fillRect(0, 0, size.width() / 2, size.height(), QColor(20, 20, 20));
    const QString path = folder.filePath(name);
    photo.save(path, "JPEG", 95);
    return path;
}

void addPhoto(CImgFileArray &images, const QString &path, double pixelsPerMm)
{
    auto photo = std::make_unique<CImgFile>();
    photo->workingPath = path;
    photo->measurement.pixelsPerMm = pixelsPerMm;
    photo->measurement.lengthMm = pixelsPerMm > 0 ? 100 : 0;
    images.Add(std::move(photo));
}

double mm(double dots)
{
    return dots / kDotsPerMm;
}

// The part of the paper the PDF printer can print on, in millimetres from the paper's corner.
QRectF printableArea(const QPageSize &paper, QPageLayout::Orientation orientation)
{
    QPrinter printer(QPrinterInfo::printerInfo(QString::fromLatin1(PrintedPdf::kQueue)), QPrinter::HighResolution);
    printer.setPageSize(paper);
    printer.setPageOrientation(orientation);
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins
        = QPageLayout(paper, orientation, layout.minimumMargins(), layout.units()).margins(QPageLayout::Millimeter);
    return QRectF(QPointF(), layout.fullRect(QPageLayout::Millimeter).size()).marginsRemoved(margins);
}

// Where the photograph's two halves meet along the middle row of its printed ink.
double middleOf(const QImage &page, const QRect &ink)
{
    const uchar *row = page.constScanLine(ink.center().y());
    for (int x = ink.left(); x <= ink.right(); ++x) {
        if (row[x] > 80)
            return x;
    }
    return -1;
}

} // namespace

// The print sheet printing through CUPS to the PDF printer, its paper read back from the PDF.
class TestSheetPrint final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void measuredPrintsAtTrueSize_data();
    void measuredPrintsAtTrueSize();
    void largerThanTheAreaIsCutEqually();
    void allImagesOnePerPage();
    void copiesReachThePrinter();
    void copiesRefused_data();
    void copiesRefused();
    void nothingReadableIsSaid();
    void landscapeTurnsPreviewAndPage();
    void printButtonOpensAndClosesTheSheet();

private:
    CSheetPrint *openSheet(int current = 0);
    void choose(QComboBox *list, int index);
    // Presses Print and returns the PDF the job made.
    QString print();

    QTemporaryDir m_folder;
    QString m_trueSizePhoto;
    CImgFileArray m_images;
    std::unique_ptr<CSheetPrint> m_sheet;
    QStringList m_printed;
};

void TestSheetPrint::initTestCase()
{
    QVERIFY2(PrintedPdf::QueueReady(), "No CUPS printer \"PDF\": scripts/pdfprinter.sh sets one up");
    // 2000 x 1500 pixels measured at 10 pixels per millimetre: 200 x 150 mm.
    m_trueSizePhoto = writeHalves(m_folder, QStringLiteral("truesize.jpg"), {2000, 1500});
}

void TestSheetPrint::cleanup()
{
    m_sheet.reset();
    m_images.RemoveAll();
    for (const QString &pdf : std::as_const(m_printed))
        QFile::remove(pdf);
    m_printed.clear();
}

CSheetPrint *TestSheetPrint::openSheet(int current)
{
    m_sheet = std::make_unique<CSheetPrint>(m_images, current);
    m_sheet->Open(kSheetRect);
    m_sheet->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get())); }();
    CPrinterComboBox *printers = m_sheet->GetPrinterList();
    printers->setCurrentIndex(printers->findText(QString::fromLatin1(PrintedPdf::kQueue)));
    return m_sheet.get();
}

void TestSheetPrint::choose(QComboBox *list, int index)
{
    list->setFocus();
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

QString TestSheetPrint::print()
{
    const PrintedPdf::QueueTurn turn;
    const int lastJob = PrintedPdf::LastJobId();
    QTest::mouseClick(m_sheet->GetButton(CSheetPrint::kPrintId), Qt::LeftButton);
    const QString pdf = PrintedPdf::WaitForJobAfter(lastJob, kJobTitle);
    if (!pdf.isEmpty())
        m_printed << pdf;
    return pdf;
}

void TestSheetPrint::measuredPrintsAtTrueSize_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<QString>("listed"); // as the printer's page set-up lists it
    QTest::newRow("A4") << QPageSize(QPageSize::A4) << QStringLiteral("A4");
    QTest::newRow("US Letter") << QPageSize(QPageSize::Letter) << QStringLiteral("US Letter");
}

// Landscape, where 200 x 150 mm fits inside the margins of both papers, both chosen in the
// printer's own page set-up, which gives the sheet the paper and the orientation.
void TestSheetPrint::measuredPrintsAtTrueSize()
{
    QFETCH(QPageSize, paper);
    QFETCH(QString, listed);
    addPhoto(m_images, m_trueSizePhoto, 10);
    CSheetPrint *sheet = openSheet();
    ModalPlayer player({[&](QWidget *dialog) {
        auto *sizes = dialog->findChild<QComboBox *>(QStringLiteral("pageSizeCombo"));
        QVERIFY(sizes);
        sizes->setCurrentIndex(sizes->findText(listed));
        // Qt's own dialog, set as the seller would set it.
        dialog->findChild<QAbstractButton *>(QStringLiteral("landscape"))->click();
        ModalPlayer::Accept()(dialog);
    }});
    QTest::mouseClick(sheet->GetButton(CSheetPrint::kPropertiesId), Qt::LeftButton);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen().size(), 1);
    QCOMPARE(sheet->GetPaper().id(), paper.id());
    QCOMPARE(sheet->GetList(CSheetPrint::kOrientationId)->currentIndex(), int(PrintOrientation::Landscape));
    const QSizeF paperMm = paper.size(QPageSize::Millimeter);
    const QRect shown = sheet->GetPreviewPaper();
    QVERIFY(qAbs(double(shown.width()) / shown.height() - paperMm.height() / paperMm.width()) < 0.005);

    const QString pdf = print();
    QVERIFY(!pdf.isEmpty());
    QVERIFY2(QFileInfo(pdf).fileName().startsWith(u"LmEditor_Print"), "cups-pdf names the file after the job");
    QCOMPARE(PrintedPdf::PageCount(pdf), 1);
    // The paper goes through the printer upright, the photograph turned on it.
    const QImage page = PrintedPdf::RenderPage(pdf, 1, kDotsPerMm);
    QVERIFY2(qAbs(mm(page.width()) - paperMm.width()) < 0.2 && qAbs(mm(page.height()) - paperMm.height()) < 0.2,
        qPrintable(QStringLiteral("paper %1 x %2 mm").arg(mm(page.width())).arg(mm(page.height()))));
    const QRect ink = PrintedPdf::InkBounds(page);
    QVERIFY2(qAbs(mm(ink.height()) - 200.0) <= 0.2 && qAbs(mm(ink.width()) - 150.0) <= 0.15,
        qPrintable(QStringLiteral("printed %1 x %2 mm").arg(mm(ink.height())).arg(mm(ink.width()))));
    // The PDF printer's printable area is the whole sheet, so its centre is the paper's.
    QCOMPARE(printableArea(paper, QPageLayout::Portrait).size(), paperMm);
    const QPointF offCentre = QRectF(ink).center() - QRectF(page.rect()).center();
    QVERIFY2(qAbs(mm(offCentre.x())) < 0.2 && qAbs(mm(offCentre.y())) < 0.2,
        qPrintable(QStringLiteral("%1, %2 mm off centre").arg(mm(offCentre.x())).arg(mm(offCentre.y()))));
}

// Upright A4 leaves 190 mm between its margins: 5 mm of the 200 mm go on either side.
void TestSheetPrint::largerThanTheAreaIsCutEqually()
{
    addPhoto(m_images, m_trueSizePhoto, 10);
    CSheetPrint *sheet = openSheet();
    // The preview says so before anything is printed: 200 mm on an A4 area of 190 mm less the
    // printer pixels its margins round to.
    QCOMPARE(sheet->GetCutNotice(), u"실제 크기로는 인쇄 영역보다 커서 가로 10.1 mm, 세로 0.0 mm가 잘립니다."_qs);
    choose(sheet->GetList(CSheetPrint::kMethodId), int(PrintMethod::FitToPage));
    QCOMPARE(sheet->GetCutNotice(), QString());
    choose(sheet->GetList(CSheetPrint::kMethodId), int(PrintMethod::TrueSize));
    const QString pdf = print();
    QVERIFY(!pdf.isEmpty());
    const QImage page = PrintedPdf::RenderPage(pdf, 1, kDotsPerMm);
    const QRect ink = PrintedPdf::InkBounds(page);
    const QRectF area = printableArea(QPageSize(QPageSize::A4), QPageLayout::Portrait).adjusted(10, 10, -10, -10);
    QVERIFY2(qAbs(mm(ink.left()) - area.left()) < 0.2 && qAbs(mm(ink.right() + 1) - area.right()) < 0.2,
        qPrintable(QStringLiteral("ink from %1 to %2 mm").arg(mm(ink.left())).arg(mm(ink.right() + 1))));
    QVERIFY(qAbs(mm(ink.height()) - 150.0) <= 0.15);
    QVERIFY2(qAbs(mm(middleOf(page, ink)) - area.center().x()) < 0.2,
        qPrintable(QStringLiteral("the photograph's middle at %1 mm").arg(mm(middleOf(page, ink)))));
}

// Measured, unmeasured, unreadable and measured again: three pages, the unmeasured one fitted
// between the side margins and the unreadable one left out.
void TestSheetPrint::allImagesOnePerPage()
{
    addPhoto(m_images, writeHalves(m_folder, QStringLiteral("a.jpg"), {500, 400}), 10);
    addPhoto(m_images, writeHalves(m_folder, QStringLiteral("b.jpg"), {400, 300}), 0);
    const QString broken = m_folder.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    addPhoto(m_images, broken, 10);
    addPhoto(m_images, writeHalves(m_folder, QStringLiteral("c.jpg"), {300, 300}), 5);
    CSheetPrint *sheet = openSheet(1);
    choose(sheet->GetList(CSheetPrint::kRangeId), int(PrintRange::AllImages));

    const QString pdf = print();
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PrintedPdf::PageCount(pdf), 3);
    const QList<QSizeF> printedMm = {{50, 40}, {190, 142.5}, {60, 60}};
    for (int page = 1; page <= 3; ++page) {
        const QRect ink = PrintedPdf::InkBounds(PrintedPdf::RenderPage(pdf, page, kDotsPerMm));
        const QSizeF expected = printedMm[page - 1];
        QVERIFY2(qAbs(mm(ink.width()) - expected.width()) < 0.2 && qAbs(mm(ink.height()) - expected.height()) < 0.2,
            qPrintable(QStringLiteral("page %1: %2 x %3 mm").arg(page).arg(mm(ink.width())).arg(mm(ink.height()))));
    }
}

void TestSheetPrint::copiesReachThePrinter()
{
    addPhoto(m_images, writeHalves(m_folder, QStringLiteral("small.jpg"), {300, 200}), 10);
    CSheetPrint *sheet = openSheet();
    QTest::mouseClick(sheet->GetCopiesEdit(), Qt::LeftButton);
    QTest::keyClick(sheet->GetCopiesEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sheet->GetCopiesEdit(), QStringLiteral("2"));
    const QString pdf = print();
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PrintedPdf::PageCount(pdf), 2);
}

void TestSheetPrint::copiesRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("empty") << QString();
    QTest::newRow("a word") << QStringLiteral("two");
}

void TestSheetPrint::copiesRefused()
{
    QFETCH(QString, typed);
    addPhoto(m_images, m_trueSizePhoto, 10);
    CSheetPrint *sheet = openSheet();
    QLineEdit *copies = sheet->GetCopiesEdit();
    QCOMPARE(copies->text(), QStringLiteral("1"));
    QTest::mouseClick(copies, Qt::LeftButton);
    QTest::keyClick(copies, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(copies, Qt::Key_Delete);
    QTest::keyClicks(copies, typed);

    const PrintedPdf::QueueTurn turn;
    const int lastJob = PrintedPdf::LastJobId();
    ModalPlayer player({ModalPlayer::Answer()});
    QTest::mouseClick(sheet->GetButton(CSheetPrint::kPrintId), Qt::LeftButton);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList {kCopiesRefused});
    // Printing is done by the time the button returns: a refused one has sent no job.
    QCOMPARE(PrintedPdf::LastJobId(), lastJob);
}

// Photographs that cannot be read make no page: the seller is told, and no job is sent.
void TestSheetPrint::nothingReadableIsSaid()
{
    const QString broken = m_folder.filePath(QStringLiteral("unreadable.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();
    addPhoto(m_images, broken, 10);
    CSheetPrint *sheet = openSheet();
    choose(sheet->GetList(CSheetPrint::kRangeId), int(PrintRange::AllImages));

    const int lastJob = PrintedPdf::LastJobId();
    ModalPlayer player({ModalPlayer::Answer()});
    QTest::mouseClick(sheet->GetButton(CSheetPrint::kPrintId), Qt::LeftButton);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList {u"message: 사진 파일을 읽을 수 없어 인쇄할 페이지가 없습니다."_qs});
    QCOMPARE(PrintedPdf::LastJobId(), lastJob);
}

void TestSheetPrint::landscapeTurnsPreviewAndPage()
{
    addPhoto(m_images, m_trueSizePhoto, 10);
    CSheetPrint *sheet = openSheet();
    const QRect upright = sheet->GetPreviewPaper();
    QVERIFY(upright.height() > upright.width());
    choose(sheet->GetList(CSheetPrint::kOrientationId), int(PrintOrientation::Landscape));
    const QRect turned = sheet->GetPreviewPaper();
    QCOMPARE(turned.size(), QSize(turned.height() * 297 / 210, turned.height()));
    // The photograph keeps its true size against the turned paper: 200 of the paper's 297 mm.
    QVERIFY(qAbs(sheet->GetPreviewPicture().width() / turned.width() - 200.0 / 297) < 0.005);
    QImage shown(sheet->size(), QImage::Format_RGB32);
    sheet->render(&shown);
    QCOMPARE(QColor(shown.pixel(turned.topLeft() + QPoint(2, 2))), QColor(Qt::white));
    QCOMPARE(QColor(shown.pixel(turned.center() + QPoint(-10, 0))), QColor(20, 20, 20));

    // Upright the photograph's 200 mm run across the paper; turned, along it.
    const QString pdf = print();
    QVERIFY(!pdf.isEmpty());
    const QImage page = PrintedPdf::RenderPage(pdf, 1, kDotsPerMm);
    const QRect ink = PrintedPdf::InkBounds(page);
    QVERIFY2(qAbs(mm(ink.height()) - 200) < 0.2 && qAbs(mm(ink.width()) - 150) < 0.2,
        qPrintable(QStringLiteral("printed %1 x %2 mm").arg(mm(ink.width())).arg(mm(ink.height()))));
}

void TestSheetPrint::printButtonOpensAndClosesTheSheet()
{
    TestEnvironment env;
    CPrintSheetProvider provider;
    MainWindowFixture window(env.path(QStringLiteral("work")));
    CMainDlg &main = window.Main();
    main.AddSheetProvider(&provider);
    main.resize(1280, 768);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QTest::mouseClick(main.GetButton(IdPrint), Qt::LeftButton);
    QVERIFY2(!main.GetSheet(), "no photograph, no print sheet");

    main.Product().SetState(COpenProduct::NewProduct);
    QVERIFY(main.Product().AddImageFile(m_trueSizePhoto));
    QVERIFY(main.SelectImage(0));
    // A crop not yet stored reaches the working copy before the sheet reads it.
    QTest::mouseClick(main.GetButton(IdCrop), Qt::LeftButton);
    QAbstractButton *apply = main.GetCanvas()->GetApplyCropButton();
    QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    const QSize cropped = main.GetCanvas()->GetDisplayImage().size();
    QVERIFY(cropped.width() < 2000);

    QTest::mouseClick(main.GetButton(IdPrint), Qt::LeftButton);
    auto *sheet = qobject_cast<CSheetPrint *>(main.GetSheet());
    QVERIFY(sheet);
    QCOMPARE(sheet->geometry(), QRect(7, 36, 1280 - 14, 768 - 58));
    // The preview shows the cropped picture.
    const QRectF picture = sheet->GetPreviewPicture();
    QVERIFY(qAbs(picture.width() / picture.height() - double(cropped.width()) / cropped.height()) < 0.01);
    QTest::mouseClick(sheet->GetButton(CSheetPrint::kCloseId), Qt::LeftButton);
    QTRY_VERIFY(!main.GetSheet());
    QVERIFY(main.GetCanvas()->isVisible());
}

QTEST_MAIN(TestSheetPrint)
#include "tst_sheetprint.moc"
