// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "annotationbuilders.h"
#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "canvas/drtextctrl.h"
#include "canvas/imgbuttongroup.h"
#include "canvas/lmeditctrl.h"
#include "canvas/propcommentdlg.h"
#include "canvas/properitydlg.h"
#include "canvas/proplinesheet.h"
#include "canvas/propsheetdlg.h"
#include "editor/canvasphotos.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "editor/mainpopups.h"
#include "mainwindowfixture.h"
#include "measuring.h"
#include "modalplayer.h"
#include "photos.h"
#include "product/openproduct.h"
#include "setupcheck.h"
#include "skin/effectdlg.h"
#include "skin/lmsheetdlg.h"
#include "skin/obimgbutton.h"
#include "skin/zoomsliderctrl.h"
#include "support/imageservices.h"
#include "support/lmreg.h"
#include "testenvironment.h"
#include "thumbs/lmthumbnailctrl.h"
#include "thumbs/thumbstrip.h"
#include "workergate.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace {

// A sheet that reports what a test tells it to, as the real sheets report their buttons.
class TestSheet final : public CLmSheetDlg
{
public:
    TestSheet(SheetKind kind, QWidget *parent)
        : CLmSheetDlg(parent)
        , kind(kind)
    { }
    void Report(MainNotify code, int value) { PostMainNotify(code, value); }

    SheetKind kind;
};

class Sheets final : public CSheetProvider
{
public:
    CLmSheetDlg *CreateSheet(SheetKind kind, const SheetContext &context) override
    {
        return refuse ? nullptr : new TestSheet(kind, context.parent);
    }
    std::optional<Measurement> GetMeasurement(const CLmSheetDlg &) const override { return measurement; }
    QList<int> GetImageOrder(const CLmSheetDlg &) const override { return order; }

    bool refuse = false;
    std::optional<Measurement> measurement;
    QList<int> order;
};

// Makes sheets of one kind only, and keeps the context it was handed.
class OneKindSheets final : public CSheetProvider
{
public:
    explicit OneKindSheets(SheetKind kind)
        : kind(kind)
    { }
    CLmSheetDlg *CreateSheet(SheetKind asked, const SheetContext &context) override
    {
        if (asked != kind)
            return nullptr;
        parent = context.parent;
        rect = context.rect;
        current = context.current;
        count = context.images.GetCount();
        notify = context.notify;
        return new TestSheet(asked, context.parent);
    }
    std::optional<Measurement> GetMeasurement(const CLmSheetDlg &) const override { return measurement; }

    SheetKind kind;
    QWidget *parent = nullptr;
    QRect rect;
    int current = -1;
    int count = 0;
    std::function<void(MainNotify, int)> notify;
    std::optional<Measurement> measurement;
};

class Commands final : public CMainCommands
{
public:
    void Run(MainCommand command) override { run << command; }
    QList<MainCommand> run;
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// A move with no button held, which tells the widget under it.
void hover(QWidget *widget, QPoint at)
{
    QTest::mouseMove(widget, at);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

constexpr QSize kPhotoSize(1600, 1200);
// The screen scale of the tests' calibrated screen.
constexpr double kScreenScale = 3.0;

} // namespace

class TestMainDlg final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtItsSize();
    void pageIndicatorFollowsTheCurrentPhotograph();
    void zoomSliderZoomsTheCanvas_data();
    void zoomSliderZoomsTheCanvas();
    void resizeCornerStopsAtTheMinimum();
    void escapeLeavesTheWindowOpenCloseEndsIt();
    void workflowButtonsReachTheCommands_data();
    void workflowButtonsReachTheCommands();
    void anUncalibratedMonitorIsSaidAndOffersTheSettings();
    void newButtonTipAfterADelay();
    void titleBandMenuShowsTheAboutBox();
    void screenScaleReadAtStart();

    void trueSizeNeedsCalibrationAndAMeasurement();
    void trueSizeKeptForMeasuredPhotographs();
    void removingTheCurrentPhotograph();
    void stripScrollsByTheArrowButtons();
    void stripThumbnailsOfTheProduct();
    void unloadablePhotographStaysOffTheCanvas();
    void annotationsAndEditsFollowTheirPhotograph();
    void neighboursShowWhatTheirWorkingCopiesHold();
    void unsavedEditStopsWhatWouldDropIt_data();
    void unsavedEditStopsWhatWouldDropIt();
    void anEditNotWrittenOnLeavingIsKept();
    void leavingAnEditedPhotographWritesItBehind();
    void aPhotographFoundDamagedIsSaidAndNeverWritten();

    void sheetsToggleAndReplaceEachOther();
    void confirmedMeasurementMarksThePhotograph();
    void imageOrderAppliesAndShowsTheFirst();
    void providersAreAskedInTurn();

    void textCommandOpensTheCommentEditor();
    void closingANewEmptyCommentRemovesIt();
    void drawingToolsDrawALine();
    void addedTextBoxTakesTheTyping();
    void toneSlidersFollowEachOtherAndSheetsSendThePanelsAway();
    void colourPopupToggles();
    void cropTogglesAndRenewsTheThumbnail();
    void cropKeepsLineAndAnnotationsTogether();
    void deleteKeyDeletesTheSelectedObject();

    void stillOfThreePhotographs();

private:
    [[nodiscard]] bool open(int photographs = 3);
    QString workFolder() const { return m_env->programFolder() + QStringLiteral("/__temp__"); }
    QString downloadFolder() const { return workFolder() + QStringLiteral("/__down__"); }
    QString photo(const QString &name, QSize size = kPhotoSize);
    void click(int buttonId);
    void clickCell(int entry);
    void measure(int index, double pixelsPerMm);
    CLmEditCtrl &canvas() const { return *m_main->GetCanvas(); }
    CLmThumbnailCtrl &strip() const { return *m_main->GetStrip(); }
    TestSheet *sheet() const { return static_cast<TestSheet *>(m_main->GetSheet()); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MainWindowFixture> m_window;
    CMainDlg *m_main = nullptr; // m_window's
    Sheets m_sheets;
};

void TestMainDlg::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_sheets = Sheets();
}

void TestMainDlg::cleanup()
{
    m_main = nullptr;
    m_window.reset();
    m_env.reset();
}

QString TestMainDlg::photo(const QString &name, QSize size)
{
    const QString path = m_env->path(QStringLiteral("photos/") + name);
    if (!WritePhoto(path, size.width(), size.height()))
        qFatal("cannot write a test photograph");
    return path;
}

bool TestMainDlg::open(int photographs)
{
    m_window = std::make_unique<MainWindowFixture>(workFolder());
    m_main = &m_window->Main();
    m_main->AddSheetProvider(&m_sheets);
    SETUP_VERIFY(m_window->Show());
    QStringList paths;
    for (int i = 0; i < photographs; ++i)
        paths << photo(QStringLiteral("p%1.jpg").arg(i));
    SETUP_VERIFY(m_window->AddPhotographs(paths));
    return true;
}

void TestMainDlg::click(int buttonId)
{
    CObImgButton *button = m_main->GetButton(buttonId);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settle();
}

void TestMainDlg::clickCell(int entry)
{
    QTest::mouseClick(&strip(), Qt::LeftButton, {}, ThumbStrip::CellRect(entry, strip().GetScrollOffset()).center());
    settle();
}

// A measuring line 400 pixels long standing for 400 / pixelsPerMm millimetres.
void TestMainDlg::measure(int index, double pixelsPerMm)
{
    CImgFile &image = m_main->Product().Images().GetAt(index);
    QVERIFY(MeasureLine(
        image, QLineF(QPointF(100, 100), QPointF(500, 100)), 400 / pixelsPerMm, TrueSize::LengthUnit::Millimetres));
}

void TestMainDlg::startsAtItsSize()
{
    QVERIFY(open(2));
    QCOMPARE(m_main->size(), QSize(1280, 768));
    QCOMPARE(QDir(workFolder()).entryList(QDir::Files), QStringList({u"p0.jpg"_qs, u"p1.jpg"_qs}));
    QCOMPARE(canvas().geometry(), QRect(7, 143, 1266, 603));
    QCOMPARE(strip().geometry(), QRect(174, 86, 546, 47));
    QCOMPARE(m_main->GetZoomSlider()->geometry(), QRect(319, 47, 78, 15));
    QCOMPARE(m_main->GetButton(IdClose)->pos(), QPoint(1280 - 6 - 30, 6));
    QCOMPARE(m_main->GetButton(IdText)->pos(), QPoint(760, 39));
    QCOMPARE(canvas().GetMode(), int(CLmEditCtrl::ModeSelect));
    QVERIFY(!m_main->GetButton(IdStripBack)->isEnabled());
    QVERIFY(!m_main->GetButton(IdStripForward)->isEnabled());
    QVERIFY(m_main->Popups().GetProperties()->isHidden());

    // The product's working copies go with it.
    m_main = nullptr;
    m_window.reset();
    QCOMPARE(QDir(workFolder()).entryList(QDir::Files), QStringList());
}

void TestMainDlg::pageIndicatorFollowsTheCurrentPhotograph()
{
    QVERIFY(open(3));
    QCOMPARE(m_main->GetPageIndicator(), u"0 / 3"_qs);
    clickCell(1);
    QCOMPARE(m_main->Product().CurrentImage(), 1);
    QCOMPARE(strip().GetHighlighted(), 1);
    QCOMPARE(m_main->GetPageIndicator(), u"2 / 3"_qs);
    // The text is painted in white on the dark band.
    const QImage shot = m_main->grab().toImage();
    int white = 0;
    for (int y = 95; y < 120; ++y)
        for (int x = 65; x < 123; ++x)
            white += QColor(shot.pixel(x, y)).lightness() > 200;
    QVERIFY(white > 10);
    QVERIFY(!m_main->SelectImage(1)); // already current
    QVERIFY(!m_main->SelectImage(3));
    m_main->Product().RemoveImage(0);
    QCOMPARE(m_main->GetPageIndicator(), u"1 / 2"_qs); // the current photograph moved up
    QCOMPARE(strip().GetHighlighted(), 0);
}

void TestMainDlg::zoomSliderZoomsTheCanvas_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("zoom");

    QTest::newRow("-50") << -50 << u"50 %"_qs << 0.5;
    QTest::newRow("0") << 0 << u"100 %"_qs << 1.0;
    QTest::newRow("12") << 12 << u"220 %"_qs << 2.2;
}

void TestMainDlg::zoomSliderZoomsTheCanvas()
{
    QFETCH(int, pos);
    QFETCH(QString, text);
    QFETCH(double, zoom);

    QVERIFY(open(1));
    QVERIFY(m_main->SelectImage(0));
    QCOMPARE(m_main->GetZoomText(), u"50 %"_qs); // 1600 x 1200 fitted into 1266 x 603
    CZoomSliderCtrl *slider = m_main->GetZoomSlider();
    // Clicking the track is the slider's own business; these positions lie between its pixels.
    slider->SetPos(pos);
    emit slider->Notify(CObSliderCtrl::kNotifyMessage, SliderNotify::Final, CMainDlg::kZoomSliderId);
    QCOMPARE(m_main->GetZoomText(), text);
    QCOMPARE(canvas().GetTransform().scaleX, zoom);
    QCOMPARE(canvas().GetZoomMode(), int(CEditView::ZoomFree));
    QVERIFY(!m_main->GetButton(IdFit)->GetCheck());

    // A click at the track's right end zooms in as far as the slider goes.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, 7));
    settle();
    QCOMPARE(slider->GetPos(), 99);
    QCOMPARE(m_main->GetZoomText(), u"1090 %"_qs);
    QCOMPARE(canvas().GetTransform().scaleX, 1 + 99 / 10.0);

    click(IdFit);
    QVERIFY(m_main->GetButton(IdFit)->GetCheck());
    QCOMPARE(m_main->GetZoomText(), u"50 %"_qs);
}

void TestMainDlg::resizeCornerStopsAtTheMinimum()
{
    QVERIFY(open(0));
    const QPoint corner(1280 - 5, 768 - 5);
    QTest::mousePress(m_main, Qt::LeftButton, {}, corner);
    QTest::mouseMove(m_main, corner + QPoint(40, 20));
    QCOMPARE(m_main->size(), QSize(1320, 788));
    QTest::mouseMove(m_main, corner - QPoint(900, 700));
    QTest::mouseRelease(m_main, Qt::LeftButton, {}, corner - QPoint(900, 700));
    QCOMPARE(m_main->size(), QSize(950, 600));
    QCOMPARE(canvas().geometry(), QRect(7, 143, 936, 435));
    QCOMPARE(m_main->GetButton(IdClose)->pos(), QPoint(950 - 6 - 30, 6));
    // The buttons in their own places all stay inside the narrowest window's frame.
    for (const MainButton &button : MainButtons::kTable) {
        if (button.at)
            QVERIFY(m_main->GetButton(button.id)->geometry().right() < 950 - 7);
    }
}

void TestMainDlg::escapeLeavesTheWindowOpenCloseEndsIt()
{
    QVERIFY(open(1));
    ProductHeader changed = m_main->Product().Header();
    changed.title = QStringLiteral("바뀐 제목");
    m_main->Product().SetHeader(changed);
    QVERIFY(m_main->Product().IsModified());
    QTest::keyClick(m_main, Qt::Key_Escape);
    settle();
    QVERIFY(m_main->isVisible());
    click(IdClose);
    QVERIFY(!m_main->isVisible());
    QCOMPARE(m_main->result(), 1); // no question asked, even with unsaved changes
}

void TestMainDlg::workflowButtonsReachTheCommands_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("command");

    QTest::newRow("새파일") << int(IdNewProduct) << int(MainCommand::NewProduct);
    QTest::newRow("불러오기") << int(IdOpenProduct) << int(MainCommand::OpenProduct);
    QTest::newRow("상세정보") << int(IdDetails) << int(MainCommand::ProductDetails);
    QTest::newRow("저장") << int(IdSave) << int(MainCommand::Save);
    QTest::newRow("추가") << int(IdAddPhotos) << int(MainCommand::AddPhotos);
    QTest::newRow("미리보기") << int(IdPreview) << int(MainCommand::Preview);
    QTest::newRow("퍼가기") << int(IdShare) << int(MainCommand::Share);
    QTest::newRow("환경설정") << int(IdSettings) << int(MainCommand::Settings);
    QTest::newRow("로그아웃") << int(IdLogout) << int(MainCommand::Logout);
}

// A monitor never calibrated is told under the canvas, with the calibration a click away; its own
// calibration takes the notice away.
void TestMainDlg::anUncalibratedMonitorIsSaidAndOffersTheSettings()
{
    QVERIFY(open(0));
    QLabel *notice = m_main->GetCalibrationNotice();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), CMainDlg::kNotCalibratedText);
    Commands commands;
    m_main->SetCommands(&commands);
    emit notice->linkActivated(QStringLiteral("settings"));
    QCOMPARE(commands.run, QList<MainCommand> {MainCommand::Settings});

    m_main->SetScreenScale({4.0, 4.0});
    QVERIFY(!notice->isVisible());
}

void TestMainDlg::workflowButtonsReachTheCommands()
{
    QFETCH(int, button);
    QFETCH(int, command);

    QVERIFY(open(0));
    click(button); // without a handler nothing happens
    Commands commands;
    m_main->SetCommands(&commands);
    click(button);
    QCOMPARE(commands.run, QList<MainCommand>({MainCommand(command)}));
}

void TestMainDlg::newButtonTipAfterADelay()
{
    QVERIFY(open(0));
    CObImgButton *button = m_main->GetButton(IdNewProduct);
    hover(button, button->rect().center());
    QVERIFY(!QToolTip::isVisible());
    QTRY_COMPARE(QToolTip::text(), u"새로운 파일을 생성합니다."_qs);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QVERIFY(!QToolTip::isVisible());
}

void TestMainDlg::titleBandMenuShowsTheAboutBox()
{
    QVERIFY(open(0));
    ModalPlayer player({ModalPlayer::Answer()});
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *entry = menu->actions().last();
        QCOMPARE(entry->text(), u"LmEditor 정보(&A)..."_qs);
        entry->trigger();
        menu->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, {300, 12}, m_main->mapToGlobal(QPoint(300, 12)));
    QCoreApplication::sendEvent(m_main, &request);
    QTRY_COMPARE(player.seen(), QStringList {u"message: LmEditor, 버전 1.0"_qs});
}

void TestMainDlg::screenScaleReadAtStart()
{
    {
        CLmReg settings;
        QVERIFY(settings.OpenAppKey() && settings.WritePixelPerMilli(kScreenScale, kScreenScale));
    }
    QVERIFY(open(1));
    QCOMPARE(m_main->GetScreenScale().x, kScreenScale);
    measure(0, 4);
    clickCell(0);
    click(IdTrueSize);
    QCOMPARE(canvas().GetTransform().scaleX, kScreenScale / 4);
}

void TestMainDlg::trueSizeNeedsCalibrationAndAMeasurement()
{
    QVERIFY(open(2));
    ModalPlayer player({ModalPlayer::Answer(), ModalPlayer::Answer()});
    click(IdTrueSize);
    QCOMPARE(player.seen(), QStringList {u"message: 카드크기 설정하세요."_qs});

    m_main->SetScreenScale({kScreenScale, kScreenScale});
    CLmReg settings;
    double x = 0, y = 0;
    QVERIFY(settings.OpenAppKey() && settings.ReadPixelPerMilli(x, y));
    QCOMPARE(x, kScreenScale);

    click(IdTrueSize); // no photograph shown: nothing
    QVERIFY(m_main->SelectImage(0));
    click(IdTrueSize);
    QCOMPARE(player.seen(), (QStringList {u"message: 카드크기 설정하세요."_qs, u"message: 실측정보를 입력하세요."_qs}));
    QCOMPARE(canvas().GetZoomMode(), int(CEditView::ZoomFit));

    measure(0, 4);
    click(IdTrueSize);
    QCOMPARE(canvas().GetZoomMode(), int(CEditView::ZoomTrueSize));
    QCOMPARE(canvas().GetTransform().scaleX, kScreenScale / 4);
    QVERIFY(m_main->GetButton(IdTrueSize)->GetCheck());
    QVERIFY(!m_main->GetButton(IdFit)->GetCheck());
    QCOMPARE(m_main->GetZoomText(), u"75 %"_qs);
}

void TestMainDlg::trueSizeKeptForMeasuredPhotographs()
{
    QVERIFY(open(3));
    m_main->SetScreenScale({kScreenScale, kScreenScale});
    measure(0, 4);
    measure(1, 6);
    clickCell(0);
    click(IdTrueSize);
    QCOMPARE(canvas().GetTransform().scaleX, kScreenScale / 4);

    clickCell(1); // measured: stays at true size, at its own scale
    QCOMPARE(canvas().GetZoomMode(), int(CEditView::ZoomTrueSize));
    QCOMPARE(canvas().GetTransform().scaleX, kScreenScale / 6);
    QVERIFY(m_main->GetButton(IdTrueSize)->GetCheck());

    clickCell(2); // not measured: fitted
    QCOMPARE(canvas().GetZoomMode(), int(CEditView::ZoomFit));
    QCOMPARE(canvas().GetTransform().scaleX, 603.0 / 1200);
    QVERIFY(m_main->GetButton(IdFit)->GetCheck());
    QVERIFY(!m_main->GetButton(IdTrueSize)->GetCheck());

    clickCell(0); // fitted now, so fitted again
    QCOMPARE(canvas().GetZoomMode(), int(CEditView::ZoomFit));
}

void TestMainDlg::removingTheCurrentPhotograph()
{
    QVERIFY(open(3));
    click(IdRemovePhoto); // nothing current: nothing removed
    QCOMPARE(m_main->Product().Images().GetCount(), 3);
    clickCell(1);
    const QString working = m_main->Product().Images().GetAt(1).workingPath;
    click(IdRemovePhoto);
    QCOMPARE(m_main->Product().Images().GetCount(), 2);
    QCOMPARE(m_main->Product().CurrentImage(), -1);
    QVERIFY(!QFile::exists(working));
    QVERIFY(!canvas().HasImage());
    QCOMPARE(strip().GetCount(), 2);
    QCOMPARE(strip().GetHighlighted(), -1);
    QCOMPARE(m_main->GetPageIndicator(), u"0 / 2"_qs);
    clickCell(1);
    QCOMPARE(canvas().GetImagePath(), m_main->Product().Images().GetAt(1).workingPath);
}

void TestMainDlg::stripScrollsByTheArrowButtons()
{
    QVERIFY(open(12));
    CObImgButton *back = m_main->GetButton(IdStripBack);
    CObImgButton *forward = m_main->GetButton(IdStripForward);
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    for (int press = 1; press <= 4; ++press) {
        click(IdStripForward);
        QCOMPARE(strip().GetScrollOffset(), 69 * press);
    }
    QVERIFY(!forward->isEnabled());
    QVERIFY(back->isEnabled());
    clickCell(11); // in the last cell now
    QCOMPARE(m_main->Product().CurrentImage(), 11);
    for (int press = 3; press >= 0; --press) {
        click(IdStripBack);
        QCOMPARE(strip().GetScrollOffset(), 69 * press);
    }
    QVERIFY(!back->isEnabled());
    m_main->Product().ClearProduct();
    QCOMPARE(strip().GetCount(), 0);
    QVERIFY(!forward->isEnabled());
    QVERIFY(!canvas().HasImage());
}

void TestMainDlg::stripThumbnailsOfTheProduct()
{
    QVERIFY(open(0));
    COpenProduct &product = m_main->Product();
    QVERIFY(product.AddImageFile(photo(u"wide.jpg"_qs, {1920, 1440})));
    QVERIFY(product.AddImageFile(photo(u"tall.png"_qs, {480, 1440})));
    QCOMPARE(strip().GetEntry(0).thumbnail.size(), QSize(60, 45));
    // The strip fits the photograph's 140-pixel reduction (46 x 140), not the photograph itself.
    QCOMPARE(strip().GetEntry(1).thumbnail.size(), QSize(14, 45));
    QVERIFY(!strip().GetEntry(0).measured);
}

// A photograph that cannot be loaded is not shown: the seller is told, and the one on show stays,
// with its comment not yet stored.
void TestMainDlg::unloadablePhotographStaysOffTheCanvas()
{
    QVERIFY(open(2));
    clickCell(0);
    click(IdText);
    QTest::keyClicks(m_main->Popups().GetCommentEditor()->GetEdit(), u"a"_qs);
    QTest::mouseClick(m_main->Popups().GetCommentEditor()->GetApplyButton(), Qt::LeftButton);
    settle();
    QFile broken(m_main->Product().Images().GetAt(1).workingPath);
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a picture");
    broken.close();

    {
        ModalPlayer player({ModalPlayer::Answer()});
        clickCell(1);
        QTRY_VERIFY(player.finished());
        QCOMPARE(player.seen(), QStringList {QStringLiteral("message: ") + CMainDlg::kPhotoNotLoadedText});
    }
    QCOMPARE(m_main->Product().CurrentImage(), 0);
    QCOMPARE(strip().GetHighlighted(), 0);
    // Photograph 0 is back on the canvas with its comment, so nothing of it is lost.
    QCOMPARE(canvas().GetImagePath(), m_main->Product().Images().GetAt(0).workingPath);
    QCOMPARE(canvas().GetObjects().GetCount(), 1);
    QVERIFY(m_main->StoreCanvas());
    QCOMPARE(m_main->Product().Images().GetAt(0).annotations.GetCount(), 1);
}

void TestMainDlg::annotationsAndEditsFollowTheirPhotograph()
{
    QVERIFY(open(2));
    clickCell(0);
    click(IdText);
    CPropCommentDlg *editor = m_main->Popups().GetCommentEditor();
    QTest::keyClicks(editor->GetEdit(), u"size"_qs);
    QTest::mouseClick(editor->GetApplyButton(), Qt::LeftButton);
    settle();
    canvas().SetBrightness(100); // the effect of a slider, marking the picture changed
    // The working copy is dated back, so that a new write shows in its date however fast it comes.
    const QDateTime saved = QDateTime::currentDateTime().addSecs(-60);
    QFile working(m_main->Product().Images().GetAt(0).workingPath);
    QVERIFY(working.open(QIODevice::ReadWrite) && working.setFileTime(saved, QFileDevice::FileModificationTime));
    working.close();

    clickCell(1);
    QCOMPARE(canvas().GetObjects().GetCount(), 0);
    QCOMPARE(canvas().GetBrightness(), 0);
    const CImgFile &first = m_main->Product().Images().GetAt(0);
    QCOMPARE(first.annotations.GetCount(), 1);
    QCOMPARE(static_cast<const CDrComment *>(first.annotations.GetAt(0))->prop.m_strText, u"size"_qs);
    QVERIFY(m_main->Product().SettleWorkingCopies()); // written on a worker
    QVERIFY(QFileInfo(first.workingPath).lastModified() > saved); // the brighter picture was saved
    const QImage stored(first.workingPath);
    QVERIFY(QColor(stored.pixel(5, 5)).lightness() > 240);

    clickCell(0);
    QCOMPARE(canvas().GetObjects().GetCount(), 1);
    QVERIFY(!canvas().IsModified());
}

// The neighbours of the photograph on the canvas are decoded while the seller looks at it: one
// changed and stored on leaving it shows as stored, exactly as its working copy reads.
void TestMainDlg::neighboursShowWhatTheirWorkingCopiesHold()
{
    QVERIFY(open(3));
    const CImgFileArray &photos = m_main->Product().Images();
    const auto workingCopy = [&photos](int index) { return ImageServices::loadPhoto(photos.GetAt(index).workingPath); };
    clickCell(1);
    QTest::qWait(2 * CCanvasPhotos::kRestMs);
    canvas().SetBrightness(100);
    clickCell(2); // the next photograph; the brighter one is stored and decoded as its neighbour
    QCOMPARE(canvas().GetDisplayImage(), workingCopy(2).value());
    QTest::qWait(2 * CCanvasPhotos::kRestMs); // the seller looks at it for a moment
    clickCell(1);
    QCOMPARE(canvas().GetBrightness(), 0);
    QVERIFY(QColor(canvas().GetDisplayImage().pixel(5, 5)).lightness() > 240);
    QCOMPARE(canvas().GetDisplayImage(), workingCopy(1).value());
    clickCell(0);
    QCOMPARE(canvas().GetDisplayImage(), workingCopy(0).value());
}

void TestMainDlg::unsavedEditStopsWhatWouldDropIt_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("opening the image order sheet") << u"order"_qs;
    QTest::newRow("opening the measurement sheet") << u"measure"_qs;
}

// The brighter picture cannot be saved over its working copy (a folder stands in its place): the
// step that would replace the canvas stops, says so, and the edit stays on the canvas.
void TestMainDlg::unsavedEditStopsWhatWouldDropIt()
{
    QFETCH(QString, step);
    QVERIFY(open(2));
    clickCell(0);
    canvas().SetBrightness(100);
    const QString working = m_main->Product().Images().GetAt(0).workingPath;
    QVERIFY(QFile::remove(working));
    QVERIFY(QDir().mkpath(working));
    ModalPlayer player({ModalPlayer::Answer()});
    click(step == u"order"_qs ? IdImageOrder : IdMeasure); // a sheet would read the working copy
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList {QStringLiteral("message: ") + CMainDlg::kFileNotSavedText});
    QCOMPARE(m_main->Product().CurrentImage(), 0);
    QCOMPARE(m_main->Product().Images().GetAt(0).workingPath, working);
    QCOMPARE(strip().GetHighlighted(), 0);
    QCOMPARE(canvas().GetImagePath(), working);
    QVERIFY(canvas().IsModified());
    QCOMPARE(canvas().GetBrightness(), 100);
    // No sheet opens over the old picture.
    QVERIFY(!m_main->GetSheet());
}

// The window goes on to the next photograph while the working copy of the one left is still to be
// written; going back meanwhile shows the picture, and the working copy ends as a save writes it.
void TestMainDlg::leavingAnEditedPhotographWritesItBehind()
{
    QVERIFY(open(2));
    clickCell(0);
    canvas().SetBrightness(100);
    const QImage brighter = canvas().GetDisplayImage();
    const CImgFile &first = m_main->Product().Images().GetAt(0);
    const QByteArray before = ImageServices::wholeFile(first.workingPath).value();
    {
        WorkerGate gate(COpenProduct::StoreWorker());
        clickCell(1);
        QCOMPARE(m_main->Product().CurrentImage(), 1);
        QCOMPARE(ImageServices::wholeFile(first.workingPath).value(), before);
        clickCell(0);
        QCOMPARE(canvas().GetDisplayImage(), brighter);
        QVERIFY(!canvas().IsModified());
    }
    QTRY_VERIFY(first.unstoredPicture.isNull());
    QByteArray written;
    QBuffer buffer(&written);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(ImageServices::writeJpeg(brighter, buffer, COpenProduct::kWorkingCopyQuality));
    QCOMPARE(ImageServices::wholeFile(first.workingPath).value(), written);
}

// Leaving a photograph writes its working copy while the next one shows. When the write fails (a
// folder stands in its place) the seller is told, the picture stays with the photograph (shown
// again from it) and is written before anything reads the working copies: a sheet stops while it
// still cannot be, and opens once it can.
// A working copy damaged past its header is found out only while its thumbnail stands in for it:
// the seller is told, and nothing made from the thumbnail is cut or written over the file.
void TestMainDlg::aPhotographFoundDamagedIsSaidAndNeverWritten()
{
    QVERIFY(open(2));
    clickCell(0);
    const QString working = m_main->Product().Images().GetAt(1).workingPath;
    // Large enough beside the canvas to be shown from its thumbnail while it decodes.
    const QSize large = kPhotoSize * 3;
    const QByteArray damaged = DamagedPastItsHeader(large.width(), large.height());
    QFile file(working);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(damaged) == damaged.size());
    file.close();
    {
        ModalPlayer player({ModalPlayer::Answer()});
        clickCell(1);
        QCOMPARE(m_main->Product().CurrentImage(), 1);
        QTRY_VERIFY(player.finished());
        QCOMPARE(player.seen(), QStringList {QStringLiteral("message: ") + CMainDlg::kPhotoNotLoadedText});
    }
    QVERIFY(canvas().ShowsUnreadPhotograph());
    canvas().SetBrightness(100);
    canvas().SetMode(CLmEditCtrl::ModeCrop);
    canvas().ApplyCrop();
    QCOMPARE(canvas().GetImageSize(), large);
    QCOMPARE(m_main->Product().Images().GetAt(1).History().Stack().count(), 0);
    clickCell(0);
    QVERIFY(m_main->Product().SettleWorkingCopies());
    QVERIFY(m_main->Product().Images().GetAt(1).unstoredPicture.isNull());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), damaged);
}

void TestMainDlg::anEditNotWrittenOnLeavingIsKept()
{
    QVERIFY(open(2));
    clickCell(0);
    canvas().SetBrightness(100);
    const QImage brighter = canvas().GetDisplayImage();
    const QString working = m_main->Product().Images().GetAt(0).workingPath;
    QVERIFY(QFile::remove(working));
    QVERIFY(QDir().mkpath(working));
    {
        ModalPlayer player({ModalPlayer::Answer()});
        clickCell(1);
        QCOMPARE(m_main->Product().CurrentImage(), 1);
        QTRY_VERIFY(player.finished());
        QCOMPARE(player.seen(), QStringList {QStringLiteral("message: ") + CMainDlg::kFileNotSavedText});
    }
    QCOMPARE(m_main->Product().Images().GetAt(0).unstoredPicture, brighter);
    clickCell(0);
    QCOMPARE(canvas().GetDisplayImage(), brighter);
    {
        ModalPlayer player({ModalPlayer::Answer()});
        click(IdImageOrder);
        QTRY_VERIFY(player.finished());
        QVERIFY(!m_main->GetSheet());
    }
    QVERIFY(QDir(working).removeRecursively());
    click(IdImageOrder);
    QVERIFY(m_main->GetSheet());
    QVERIFY(m_main->Product().Images().GetAt(0).unstoredPicture.isNull());
    QByteArray written;
    QBuffer buffer(&written);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(ImageServices::writeJpeg(brighter, buffer, COpenProduct::kWorkingCopyQuality));
    QCOMPARE(ImageServices::wholeFile(working).value(), written);
}

void TestMainDlg::sheetsToggleAndReplaceEachOther()
{
    QVERIFY(open(2));
    click(IdMeasure); // no current photograph
    QVERIFY(!m_main->GetSheet());
    clickCell(0);
    click(IdMeasure);
    QVERIFY(sheet());
    QCOMPARE(sheet()->kind, SheetKind::Measure);
    QCOMPARE(sheet()->geometry(), QRect(7, 36, 1266, 710));
    for (QWidget *hidden : {static_cast<QWidget *>(&canvas()), static_cast<QWidget *>(&strip()),
             static_cast<QWidget *>(m_main->GetZoomSlider()), static_cast<QWidget *>(m_main->GetButton(IdNewProduct)),
             static_cast<QWidget *>(m_main->GetButton(IdImageOrder))})
        QVERIFY(hidden->isHidden());
    QVERIFY(m_main->GetButton(IdClose)->isVisible());
    QVERIFY(m_main->GetButton(IdSettings)->isVisible());

    // The commands stay reachable while their buttons are covered.
    m_main->GetButton(IdMeasure)->click();
    settle();
    QVERIFY(!m_main->GetSheet());
    QVERIFY(canvas().isVisible());
    QVERIFY(m_main->GetButton(IdNewProduct)->isVisible());

    click(IdMeasure);
    m_main->GetButton(IdPrint)->click();
    settle();
    QCOMPARE(sheet()->kind, SheetKind::Print);
    sheet()->Report(MainNotify::ClosePrintSheet, 0);
    settle();
    QVERIFY(!m_main->GetSheet());
    QVERIFY(strip().isVisible());

    m_sheets.refuse = true;
    click(IdImageOrder);
    QVERIFY(!m_main->GetSheet());
    QVERIFY(canvas().isVisible());
}

void TestMainDlg::confirmedMeasurementMarksThePhotograph()
{
    QVERIFY(open(2));
    m_main->SetScreenScale({kScreenScale, kScreenScale});
    measure(1, 2);
    clickCell(1);
    click(IdTrueSize);
    m_sheets.measurement = Measurement::FromLine(QLineF(0, 0, 300, 400), 10, TrueSize::LengthUnit::Inches);
    click(IdMeasure);
    sheet()->Report(MainNotify::Measurement, 0); // cancelled
    settle();
    QVERIFY(!m_main->GetSheet());
    QCOMPARE(m_main->Product().Images().GetAt(1).measurement.pixelsPerMm, 2.0);

    click(IdMeasure);
    sheet()->Report(MainNotify::Measurement, 1);
    settle();
    QVERIFY(!m_main->GetSheet());
    const CImgFile &image = m_main->Product().Images().GetAt(1);
    QCOMPARE(image.measurement.lengthMm, 254.0);
    QCOMPARE(image.measurement.pixelsPerMm, 500 / 254.0);
    QVERIFY(strip().GetEntry(1).measured);
    QCOMPARE(canvas().GetTransform().scaleX, kScreenScale / (500 / 254.0)); // laid out again
}

void TestMainDlg::imageOrderAppliesAndShowsTheFirst()
{
    QVERIFY(open(3));
    clickCell(0);
    QStringList before;
    for (int i = 0; i < 3; ++i)
        before << m_main->Product().Images().GetAt(i).workingPath;
    m_sheets.order = {2, 0, 1};
    click(IdImageOrder);
    sheet()->Report(MainNotify::ImageOrder, 1);
    settle();
    QVERIFY(!m_main->GetSheet());
    QStringList after;
    for (int i = 0; i < 3; ++i)
        after << m_main->Product().Images().GetAt(i).workingPath;
    QCOMPARE(after, QStringList({before[2], before[0], before[1]}));
    QCOMPARE(m_main->Product().CurrentImage(), 0);
    QCOMPARE(strip().GetHighlighted(), 0);
    QCOMPARE(canvas().GetImagePath(), before[2]);

    m_sheets.order = {0, 0, 1}; // not an order: nothing changes, the seller is told, the sheet stays
    click(IdImageOrder);
    ModalPlayer player({ModalPlayer::Answer()});
    sheet()->Report(MainNotify::ImageOrder, 1);
    settle();
    QVERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList {QStringLiteral("message: ") + CMainDlg::kOrderNotAppliedText});
    QVERIFY(m_main->GetSheet());
    QCOMPARE(m_main->Product().Images().GetAt(0).workingPath, before[2]);
    QCOMPARE(m_main->Product().CurrentImage(), 0);
}

void TestMainDlg::providersAreAskedInTurn()
{
    QVERIFY(open(2));
    clickCell(1);
    OneKindSheets measureSheets(SheetKind::Measure);
    OneKindSheets printSheets(SheetKind::Print);
    m_main->AddSheetProvider(&measureSheets);
    m_main->AddSheetProvider(&printSheets);
    m_sheets.refuse = true; // the first provider makes nothing: the later ones are asked
    click(IdPrint);
    QCOMPARE(sheet()->kind, SheetKind::Print);
    QCOMPARE(printSheets.parent, static_cast<QWidget *>(m_main));
    QCOMPARE(printSheets.rect, QRect(7, 36, 1266, 710));
    QCOMPARE(printSheets.current, 1);
    QCOMPARE(printSheets.count, 2);
    QVERIFY(!measureSheets.parent);
    Commands commands;
    m_main->SetCommands(&commands);
    printSheets.notify(MainNotify::ProductDetails, 0);
    QCOMPARE(commands.run, QList<MainCommand>({MainCommand::ProductDetails}));
    sheet()->Report(MainNotify::ClosePrintSheet, 0);
    settle();

    // Only the provider that made the sheet is asked what it confirmed.
    m_sheets.measurement = Measurement::FromLine(QLineF(0, 0, 300, 400), 10, TrueSize::LengthUnit::Inches);
    printSheets.measurement = m_sheets.measurement;
    measureSheets.measurement = Measurement::FromLine(QLineF(0, 0, 0, 500), 100, TrueSize::LengthUnit::Millimetres);
    click(IdMeasure);
    QCOMPARE(sheet()->kind, SheetKind::Measure);
    QCOMPARE(measureSheets.parent, static_cast<QWidget *>(m_main));
    sheet()->Report(MainNotify::Measurement, 1);
    settle();
    QVERIFY(!m_main->GetSheet());
    QCOMPARE(m_main->Product().Images().GetAt(1).measurement.pixelsPerMm, 5.0);

    click(IdImageOrder); // nobody makes this one
    QVERIFY(!m_main->GetSheet());
    QVERIFY(canvas().isVisible());
}

void TestMainDlg::textCommandOpensTheCommentEditor()
{
    QVERIFY(open(1));
    click(IdText); // no picture: nothing
    QVERIFY(!m_main->Popups().GetCommentEditor());
    clickCell(0);
    click(IdText);
    QCOMPARE(canvas().GetObjects().GetCount(), 1);
    auto *comment = dynamic_cast<CDrComment *>(canvas().GetSelected());
    QVERIFY(comment);
    CPropCommentDlg *editor = m_main->Popups().GetCommentEditor();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(editor->GetComment(), comment);
    const QRect bubble = comment->GetBubbleRect(canvas().GetTransform()).ToQRect();
    QCOMPARE(editor->pos(), canvas().mapToGlobal(bubble.bottomLeft()) + QPoint(0, 1 + 10));
    QVERIFY(m_main->frameGeometry().contains(editor->frameGeometry()));

    click(IdText); // the new comment is still empty: no second one
    QCOMPARE(canvas().GetObjects().GetCount(), 1);

    QTest::keyClicks(editor->GetEdit(), u"first"_qs);
    QTest::keyClick(editor->GetEdit(), Qt::Key_Return);
    QTest::keyClicks(editor->GetEdit(), u"second"_qs);
    QTest::mouseClick(editor->GetApplyButton(), Qt::LeftButton);
    settle();
    QCOMPARE(comment->prop.m_strText, u"first\r\nsecond"_qs);
    QVERIFY(!m_main->Popups().GetCommentEditor());

    click(IdText); // the selected comment has text: a second one
    QCOMPARE(canvas().GetObjects().GetCount(), 2);
    QVERIFY(m_main->Popups().GetCommentEditor());
    canvas().Select(comment); // the editor follows the selection
    settle();
    QCOMPARE(m_main->Popups().GetCommentEditor()->GetComment(), comment);
    QCOMPARE(canvas().GetObjects().GetCount(), 1); // leaving the new empty comment deleted it
    canvas().Select(nullptr);
    settle();
    QVERIFY(!m_main->Popups().GetCommentEditor());

    // A double-click on a selected comment opens its editor again.
    const QPoint icon = comment->GetScreenRect(canvas().GetTransform()).ToQRect().center();
    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, icon);
    QTest::mouseDClick(&canvas(), Qt::LeftButton, {}, icon);
    settle();
    QVERIFY(m_main->Popups().GetCommentEditor());
    QCOMPARE(m_main->Popups().GetCommentEditor()->GetComment(), comment);
    QCOMPARE(m_main->Popups().GetCommentEditor()->GetEdit()->toPlainText(), u"first\nsecond"_qs);
}

void TestMainDlg::closingANewEmptyCommentRemovesIt()
{
    QVERIFY(open(1));
    clickCell(0);
    click(IdText);
    QTest::keyClick(m_main->Popups().GetCommentEditor(), Qt::Key_Escape);
    settle();
    QVERIFY(!m_main->Popups().GetCommentEditor());
    QCOMPARE(canvas().GetObjects().GetCount(), 0);
    QVERIFY(m_main->isVisible());
}

void TestMainDlg::drawingToolsDrawALine()
{
    QVERIFY(open(1));
    clickCell(0);
    click(IdDrawingTools);
    CProperityDlg *panel = m_main->Popups().GetProperties();
    QVERIFY(panel->isVisible());
    QVERIFY(m_main->GetButton(IdDrawingTools)->GetCheck());
    QTest::mouseClick(panel->GetLineTab(), Qt::LeftButton);
    auto *sheet = static_cast<CPropLineSheet *>(panel->GetSheet());
    QTest::mouseClick(sheet->GetWidths()->GetButton(4), Qt::LeftButton);
    QTest::mouseClick(sheet->GetColours()->GetButton(2), Qt::LeftButton);
    QTest::mouseClick(sheet->GetAddButton(), Qt::LeftButton);
    QVERIFY(canvas().IsLineArmed());

    QTest::mousePress(&canvas(), Qt::LeftButton, {}, {400, 300});
    QTest::mouseMove(&canvas(), {600, 350});
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, {600, 350});
    settle();
    QCOMPARE(canvas().GetObjects().GetCount(), 1);
    const auto *line = dynamic_cast<const CDrLine *>(canvas().GetObjects().GetAt(0));
    QVERIFY(line);
    QCOMPARE(line->prop.m_nThickness, 5);
    QCOMPARE(line->prop.m_color, 0x1A1AC0);

    QTest::mouseClick(panel->GetCloseButton(), Qt::LeftButton);
    settle();
    QVERIFY(!panel->isVisible());
    QVERIFY(!m_main->GetButton(IdDrawingTools)->GetCheck());
}

// 추가 on the text box page opens the new box's editor, and what the seller types goes into it, not
// into the panel's font list.
void TestMainDlg::addedTextBoxTakesTheTyping()
{
    QVERIFY(open(1));
    clickCell(0);
    click(IdDrawingTools);
    CProperityDlg *panel = m_main->Popups().GetProperties();
    QTest::mouseClick(panel->GetTextTab(), Qt::LeftButton);
    panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(panel));
    QTest::mouseClick(panel->GetSheet()->GetAddButton(), Qt::LeftButton);
    settle();
    QVERIFY(canvas().IsEditing());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(canvas().GetTextCtrl()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(canvas().GetTextCtrl()->GetText(), QStringLiteral("abc"));
}

// The tone sliders of the colour popup and of the drawing tools panel show the same picture: what
// one sets, the other follows. A sheet sends both panels away rather than leave them over it.
void TestMainDlg::toneSlidersFollowEachOtherAndSheetsSendThePanelsAway()
{
    QVERIFY(open(1));
    clickCell(0);
    click(IdDrawingTools);
    click(IdColour);
    CObSliderCtrl *slider = m_main->Popups().GetEffect()->GetBrightnessSlider();
    QTest::mouseClick(slider, Qt::LeftButton, {}, {slider->width() * 3 / 4, slider->height() / 2});
    settle();
    QVERIFY(canvas().GetBrightness() > 0);
    QCOMPARE(m_main->Popups().GetProperties()->GetBrightnessSlider()->GetPos(), canvas().GetBrightness());

    click(IdImageOrder);
    QVERIFY(m_main->GetSheet());
    QVERIFY(!m_main->Popups().GetProperties()->isVisible());
    QVERIFY(!m_main->Popups().GetEffect()->isVisible());
    QVERIFY(!m_main->GetButton(IdDrawingTools)->GetCheck());
}

void TestMainDlg::colourPopupToggles()
{
    QVERIFY(open(2));
    click(IdColour); // no picture: nothing
    QVERIFY(!m_main->Popups().GetEffect());
    clickCell(0);
    click(IdColour);
    CEffectDlg *effect = m_main->Popups().GetEffect();
    QVERIFY(effect && effect->isVisible());
    QCOMPARE(effect->pos(), m_main->mapToGlobal(QPoint((1280 - effect->width()) / 2, (768 - effect->height()) / 2)));
    effect->GetBrightnessSlider()->SetPos(80);
    click(IdColour);
    QVERIFY(!effect->isVisible());
    clickCell(1); // another picture: the sliders start again
    QCOMPARE(effect->GetBrightnessSlider()->GetPos(), 0);
    click(IdColour);
    QVERIFY(effect->isVisible());
    QTest::keyClick(effect, Qt::Key_Escape);
    settle();
    QVERIFY(!effect->isVisible());
}

void TestMainDlg::cropTogglesAndRenewsTheThumbnail()
{
    QVERIFY(open(1));
    click(IdCrop); // no picture: nothing
    QCOMPARE(canvas().GetMode(), int(CLmEditCtrl::ModeSelect));
    clickCell(0);
    click(IdCrop);
    QCOMPARE(canvas().GetMode(), int(CLmEditCtrl::ModeCrop));
    QVERIFY(m_main->GetButton(IdCrop)->GetCheck());
    click(IdCrop);
    QCOMPARE(canvas().GetMode(), int(CLmEditCtrl::ModeSelect));
    QVERIFY(!m_main->GetButton(IdCrop)->GetCheck());

    click(IdCrop);
    QAbstractButton *apply = canvas().GetApplyCropButton();
    QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    settle();
    QTRY_VERIFY(!canvas().IsMakingPicture()); // the thumbnail follows the cut picture once it is made
    // Half the canvas's width and height of a picture fitted to its height: a wider picture.
    const QSize thumbnail = strip().GetEntry(0).thumbnail.size();
    QCOMPARE(thumbnail.width(), 60);
    QVERIFY(thumbnail.height() < 40);
    // The photograph's own thumbnail, which the order sheet and the package use, is renewed alike.
    const QSize own = m_main->Product().Images().GetAt(0).thumbnail.size();
    QCOMPARE(own.width(), 140);
    QVERIFY(qAbs(own.height() * 60 / 140 - thumbnail.height()) <= 1);
    QCOMPARE(canvas().GetMode(), int(CLmEditCtrl::ModeSelect));
    QVERIFY(!m_main->GetButton(IdCrop)->GetCheck());
}

// A line annotation drawn on the measuring line still lies on it after a crop, as the package
// will hold them.
void TestMainDlg::cropKeepsLineAndAnnotationsTogether()
{
    QVERIFY(open(1));
    CImgFile &photo = m_main->Product().Images().GetAt(0);
    const QLineF measured(800, 600, 1000, 600);
    QVERIFY(MeasureLine(photo, QLineF(measured.p1(), measured.p2()), 50, TrueSize::LengthUnit::Millimetres));
    addLine(photo.annotations, measured);
    clickCell(0);
    click(IdCrop);
    QAbstractButton *apply = canvas().GetApplyCropButton();
    QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    settle();
    QVERIFY(m_main->StoreCanvas());
    // The zoom shown is the one the cut picture is fitted at.
    QCOMPARE(m_main->GetZoomSlider()->GetPos(), CZoomSliderCtrl::PosFromZoom(canvas().GetTransform().scaleX));

    const auto *line = static_cast<const CDrLine *>(photo.annotations.GetAt(0));
    QVERIFY(line->x1 > 0 && line->x1 < measured.x1()); // the crop cut off the picture's left part
    QCOMPARE(QLineF(photo.measurement.line.x1(), photo.measurement.line.y1(), photo.measurement.line.x2(),
                 photo.measurement.line.y2()),
        QLineF(line->x1, line->y1, line->x2, line->y2));
    QCOMPARE(photo.measurement.pixelsPerMm, 4.0);
    QCOMPARE(photo.measurement.lengthMm, 50.0);
}

void TestMainDlg::deleteKeyDeletesTheSelectedObject()
{
    QVERIFY(open(1));
    clickCell(0);
    click(IdText);
    CPropCommentDlg *editor = m_main->Popups().GetCommentEditor();
    QTest::keyClicks(editor->GetEdit(), u"x"_qs);
    QTest::mouseClick(editor->GetApplyButton(), Qt::LeftButton);
    settle();
    QCOMPARE(canvas().GetObjects().GetCount(), 1);
    m_main->GetButton(IdFit)->setFocus(); // the key reaches the window, not the canvas
    QTest::keyClick(m_main, Qt::Key_Delete);
    QCOMPARE(canvas().GetObjects().GetCount(), 0);
}

void TestMainDlg::stillOfThreePhotographs()
{
    QVERIFY(open(3));
    measure(0, 4);
    strip().SetMeasured(0);
    clickCell(1);
    const QImage still = m_main->grab().toImage();
    if (qEnvironmentVariableIsSet("LUMETRA_STILLS"))
        still.save(qEnvironmentVariable("LUMETRA_STILLS") + QStringLiteral("/mainwindow.png"));
    // The frame's dark title band, the photograph in the middle of the canvas, the red highlight.
    QVERIFY(QColor(still.pixel(300, 15)).lightness() < 80);
    const QColor shown(still.pixel(640, 440));
    const QColor photographed(MakePhoto(1600, 1200).pixel(800, 600));
    QVERIFY(qAbs(shown.red() - photographed.red()) + qAbs(shown.blue() - photographed.blue()) < 8);
    const QRect cell = ThumbStrip::CellRect(1, 0).translated(174, 86);
    QCOMPARE(QColor(still.pixel(cell.topLeft())), QColor(Qt::red));
}

QTEST_MAIN(TestMainDlg)
#include "tst_maindlg.moc"
