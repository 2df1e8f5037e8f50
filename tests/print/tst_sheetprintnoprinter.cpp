// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "modalplayer.h"
#include "print/printercombobox.h"
#include "print/printerdevice.h"
#include "print/printjob.h"
#include "print/sheetprint.h"
#include "product/imgfilearray.h"
#include "skin/obimgbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The print sheet on a computer without printers: this process talks to a CUPS scheduler that is
// not there, as on a system where printing was never set up.
class TestSheetPrintNoPrinter final : public QObject
{
    Q_OBJECT

private slots:
    void sheetStaysUsableAndSaysSo();
    void unknownPrinterCannotBeOpened();
};

void TestSheetPrintNoPrinter::sheetStaysUsableAndSaysSo()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkGray);
    QVERIFY(photo.save(path, "JPEG"));
    CImgFileArray images;
    auto record = std::make_unique<CImgFile>();
    record->workingPath = path;
    images.Add(std::move(record));

    ModalPlayer player;
    CSheetPrint sheet(images, 0);
    sheet.Open(QRect(0, 0, 1266, 710));
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QCOMPARE(sheet.GetPrinterList()->count(), 0);
    QVERIFY2(player.seen().isEmpty(), "opening without printers is not an error");
    QCOMPARE(sheet.GetPreviewNotice(), QStringLiteral("설치된 프린터가 없습니다."));
    QVERIFY(sheet.GetPreviewPaper().isEmpty());

    // The properties have no printer to show; Print says why it cannot print.
    QTest::mouseClick(sheet.GetButton(CSheetPrint::kPropertiesId), Qt::LeftButton);
    QVERIFY(player.seen().isEmpty());
    player.Add(ModalPlayer::Answer());
    QTest::mouseClick(sheet.GetButton(CSheetPrint::kPrintId), Qt::LeftButton);
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList {QStringLiteral("message: 설치된 프린터가 없습니다.")});

    QSignalSpy closed(&sheet, &CLmSheetDlg::MainNotified);
    QTest::mouseClick(sheet.GetButton(CSheetPrint::kCloseId), Qt::LeftButton);
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().value<MainNotify>(), MainNotify::ClosePrintSheet);
}

// A printer that has gone since the list was made: no page to preview, no job to start.
void TestSheetPrintNoPrinter::unknownPrinterCannotBeOpened()
{
    QVERIFY(!PrinterDevice::ReadMetrics(QStringLiteral("PDF"), QPageSize(QPageSize::A4)));
    CPrintJob job;
    QVERIFY(!job.Begin({QStringLiteral("PDF"), QPageSize(QPageSize::A4), 1, PrintOrientation::Portrait}));
}

int main(int argc, char **argv)
{
    // A scheduler socket nobody listens on: CUPS lists no printers.
    QTemporaryDir runtime;
    qputenv("CUPS_SERVER", runtime.filePath(QStringLiteral("cups.sock")).toLocal8Bit());
    QApplication app(argc, argv);
    TestSheetPrintNoPrinter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sheetprintnoprinter.moc"
