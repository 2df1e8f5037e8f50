// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "annotationbuilders.h"
#include "annotations/drtextbox.h"
#include "canvas/drtextctrl.h"
#include "canvas/editimage.h"
#include "canvas/imgbuttongroup.h"
#include "canvas/lmeditctrl.h"
#include "canvas/propcommentdlg.h"
#include "canvas/properitydlg.h"
#include "canvas/proplinesheet.h"
#include "canvas/tonetable.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "editor/mainpopups.h"
#include "mainwindowfixture.h"
#include "modalplayer.h"
#include "package/productxml.h"
#include "photos.h"
#include "product/openproduct.h"
#include "setupcheck.h"
#include "skin/effectdlg.h"
#include "skin/lmsheetdlg.h"
#include "skin/obimgbutton.h"
#include "skin/obsliderctrl.h"
#include "support/backgroundpool.h"
#include "support/imageservices.h"
#include "testenvironment.h"
#include "thumbs/lmthumbnailctrl.h"
#include "thumbs/thumbstrip.h"
#include "workergate.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// What the seller sees of the annotations: the package's XML, and the text boxes, which it leaves out.
QString annotationState(const CDrMgr &objects)
{
    QString state = objects.WriteCommentXml();
    for (const auto &object : objects) {
        if (const auto *box = dynamic_cast<const CDrTextBox *>(object.get()))
            state += QStringLiteral("box %1 %2 %3 %4 %5\n")
                         .arg(box->x)
                         .arg(box->y)
                         .arg(box->cx)
                         .arg(box->cy)
                         .arg(box->m_strText);
    }
    return state;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The pixels a process holds now, in bytes.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// Measuring sheets that confirm whatever line and length the test sets.
class MeasureSheets final : public CSheetProvider
{
public:
    CLmSheetDlg *CreateSheet(SheetKind kind, const SheetContext &context) override
    {
        return kind == SheetKind::Measure ? new CLmSheetDlg(context.parent) : nullptr;
    }
    std::optional<Measurement> GetMeasurement(const CLmSheetDlg &) const override { return measurement; }

    std::optional<Measurement> measurement;
};

enum class Edit
{
    DrawLine,
    DragLine,
    StretchLine,
    DragComment,
    DeleteByKey,
    ArrowKeys,
    LineColour,
    CommentText,
    TextBox,
};

// The actions that remake the picture of the whole photograph.
enum class PictureAction
{
    ToneRelease,
    ToneUndo,
    ToneRedo,
    CropApply,
    CropUndo,
    CropRedo,
};

// Whether an event posted now is handled: the window answers.
bool answers()
{
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    return QTest::qWaitFor([&handled] { return handled; });
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr QSize kPhotoSize(1600, 1200);
constexpr QLineF kLine(200, 200, 800, 200);
constexpr QPointF kCommentAt(1000, 700);

} // namespace

class TestEditHistory final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void annotationEditsGoBackAndForth_data();
    void annotationEditsGoBackAndForth();
    void pictureEditsRestoreThePixels_data();
    void pictureEditsRestoreThePixels();
    void eachPhotographKeepsItsOwnHistory();
    void undoKeysWhileTypingBelongToTheEditor();
    void historyEndsWithThePhotograph();
    void confirmedMeasurementsGoBackAndForth();
    void cropStepsCarryTheMeasurementIntoTheSave();
    void manyCropsOfALargePhotographStayOnDisk();
    void aCropThatCannotBeKeptIsNotMade();
    void pictureActionsLeaveTheWindowAnswering_data();
    void pictureActionsLeaveTheWindowAnswering();
    void inputsWhileAPictureIsMadeGetTheFinalPicture();
    void aFarPhotographIsDecodedWhileTheWindowAnswers();

private:
    [[nodiscard]] bool open(int photographs, QSize size = kPhotoSize);
    void showFirstWithAnnotations();
    QString workFolder() const { return m_env->programFolder() + QStringLiteral("/__temp__"); }
    QStringList beforePictures() const;
    void click(int buttonId);
    void clickCell(int entry);
    void drag(QPoint from, QPoint to);
    void keys(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void cropToPictureLessOnePixel();
    void setTone();
    QRect applyCrop();
    void perform(Edit edit);
    QPoint onScreen(QPointF image) const { return canvas().GetTransform().ImageToScreen(image).toPoint(); }
    QPoint commentIcon() const;
    CLmEditCtrl &canvas() const { return *m_main->GetCanvas(); }
    QString state() const { return annotationState(canvas().GetObjects()); }
    QUndoStack &history() const { return canvas().GetHistory()->Stack(); }
    CObImgButton &button(int id) const { return *m_main->GetButton(id); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MainWindowFixture> m_window;
    CMainDlg *m_main = nullptr; // m_window's
    MeasureSheets m_sheets;
};

void TestEditHistory::init()
{
    m_env = std::make_unique<TestEnvironment>();
}

void TestEditHistory::cleanup()
{
    m_main = nullptr;
    m_window.reset();
    m_env.reset();
}

bool TestEditHistory::open(int photographs, QSize size)
{
    m_window = std::make_unique<MainWindowFixture>(workFolder());
    m_main = &m_window->Main();
    m_main->AddSheetProvider(&m_sheets);
    SETUP_VERIFY(m_window->Show());
    QStringList paths;
    for (int i = 0; i < photographs; ++i) {
        paths << m_env->path(QStringLiteral("photos/p%1.jpg").arg(i));
        SETUP_VERIFY(WritePhoto(paths.last(), size.width(), size.height()));
    }
    SETUP_VERIFY(m_window->AddPhotographs(paths));
    return true;
}

// The first photograph with a line and a comment, on the canvas.
void TestEditHistory::showFirstWithAnnotations()
{
    CDrMgr &annotations = m_main->Product().Images().GetAt(0).annotations;
    addLine(annotations, kLine);
    addComment(annotations, kCommentAt.x(), kCommentAt.y(), u"note"_qs);
    clickCell(0);
    QCOMPARE(canvas().GetObjects().GetCount(), 2);
}

QStringList TestEditHistory::beforePictures() const
{
    return QDir(workFolder()).entryList({u"before-*"_qs}, QDir::Files);
}

void TestEditHistory::click(int buttonId)
{
    CObImgButton &pressed = button(buttonId);
    QVERIFY(pressed.isVisible());
    QTest::mouseClick(&pressed, Qt::LeftButton, {}, pressed.rect().center());
    settle();
}

void TestEditHistory::clickCell(int entry)
{
    CLmThumbnailCtrl &strip = *m_main->GetStrip();
    QTest::mouseClick(&strip, Qt::LeftButton, {}, ThumbStrip::CellRect(entry, strip.GetScrollOffset()).center());
    settle();
}

// A drag in several moves, as a hand makes it.
void TestEditHistory::drag(QPoint from, QPoint to)
{
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(&canvas(), from + (to - from) * i / 4);
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to);
    settle();
}

// Keys go to whatever has the focus in the main window, as typed.
void TestEditHistory::keys(int key, Qt::KeyboardModifiers modifiers)
{
    // A popup that was used last may hold the activation.
    m_main->activateWindow();
    QTRY_VERIFY(m_main->isActiveWindow());
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_main;
    QTest::keyClick(target, Qt::Key(key), modifiers);
    settle();
}

QPoint TestEditHistory::commentIcon() const
{
    for (const auto &object : canvas().GetObjects()) {
        if (object->GetType() == DRT_COMMENT)
            return object->GetScreenRect(canvas().GetTransform()).ToQRect().center();
    }
    return {};
}

// Drags the crop rectangle's corners one canvas pixel inside the picture's, and applies it.
void TestEditHistory::cropToPictureLessOnePixel()
{
    click(IdCrop);
    const QSize picture = canvas().GetImageSize();
    const CDrCut &cut = canvas().GetCut();
    drag(onScreen({cut.left, cut.top}), onScreen({0, 0}) + QPoint(1, 1));
    drag(onScreen({cut.right, cut.bottom}), onScreen(QPointF(picture.width(), picture.height())) - QPoint(1, 1));
    QAbstractButton *apply = canvas().GetApplyCropButton();
    QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    settle();
}

// Three releases of the brightness slider in the colour popup, which stays open.
void TestEditHistory::setTone()
{
    if (!m_main->Popups().GetEffect() || !m_main->Popups().GetEffect()->isVisible())
        click(IdColour);
    CObSliderCtrl *slider = m_main->Popups().GetEffect()->GetBrightnessSlider();
    for (int x : {slider->width() * 3 / 5, slider->width() * 7 / 10, slider->width() * 13 / 20})
        QTest::mouseClick(slider, Qt::LeftButton, {}, {x, slider->height() / 2});
    settle();
}

// The crop rectangle as it starts, applied; the area cut, in the picture's pixels.
QRect TestEditHistory::applyCrop()
{
    click(IdCrop);
    QSignalSpy cropped(&canvas(), &CLmEditCtrl::Cropped);
    QAbstractButton *apply = canvas().GetApplyCropButton();
    QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    settle();
    return cropped.isEmpty() ? QRect() : cropped.first().first().toRect();
}

void TestEditHistory::perform(Edit edit)
{
    const QPoint lineMiddle = onScreen(kLine.center());
    switch (edit) {
    case Edit::DrawLine:
        canvas().ArmLine(CLinePropInfo());
        drag({300, 400}, {500, 450});
        break;
    case Edit::DragLine:
        drag(lineMiddle, lineMiddle + QPoint(40, 30));
        break;
    case Edit::StretchLine:
        drag(onScreen(kLine.p2()), onScreen(kLine.p2()) + QPoint(60, 80));
        break;
    case Edit::DragComment:
        drag(commentIcon(), commentIcon() - QPoint(100, 50));
        break;
    case Edit::DeleteByKey:
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, lineMiddle);
        keys(Qt::Key_Delete);
        break;
    case Edit::ArrowKeys:
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, lineMiddle);
        for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Down})
            keys(key);
        break;
    case Edit::LineColour: {
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, lineMiddle);
        click(IdDrawingTools);
        CProperityDlg *panel = m_main->Popups().GetProperties();
        QTest::mouseClick(panel->GetLineTab(), Qt::LeftButton);
        auto *sheet = static_cast<CPropLineSheet *>(panel->GetSheet());
        QTest::mouseClick(sheet->GetColours()->GetButton(2), Qt::LeftButton);
        settle();
        break;
    }
    case Edit::CommentText: {
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, commentIcon());
        QTest::mouseDClick(&canvas(), Qt::LeftButton, {}, commentIcon());
        settle();
        CPropCommentDlg *editor = m_main->Popups().GetCommentEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor->GetEdit(), u" more"_qs);
        QTest::mouseClick(editor->GetApplyButton(), Qt::LeftButton);
        settle();
        break;
    }
    case Edit::TextBox:
        QVERIFY(canvas().AddTextBox(CTextBoxPropInfo()));
        QTest::keyClicks(canvas().GetTextCtrl(), u"hello"_qs);
        QTest::mouseClick(&canvas(), Qt::LeftButton, {}, {20, 20}); // leaves the box
        settle();
        break;
    }
}

void TestEditHistory::annotationEditsGoBackAndForth_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("last");

    QTest::newRow("draw a line") << Edit::DrawLine << 1 << u"선 그리기"_qs;
    QTest::newRow("drag a line: one step") << Edit::DragLine << 1 << u"선 이동"_qs;
    QTest::newRow("stretch a line by its end") << Edit::StretchLine << 1 << u"선 크기 조절"_qs;
    QTest::newRow("drag a comment") << Edit::DragComment << 1 << u"메모 이동"_qs;
    QTest::newRow("delete with the key") << Edit::DeleteByKey << 1 << u"선 삭제"_qs;
    QTest::newRow("arrow keys on one object: one step") << Edit::ArrowKeys << 1 << u"선 이동"_qs;
    QTest::newRow("colour from the property panel") << Edit::LineColour << 1 << u"선 속성 변경"_qs;
    QTest::newRow("comment text") << Edit::CommentText << 1 << u"메모 입력"_qs;
    QTest::newRow("text box added, then typed into") << Edit::TextBox << 2 << u"글상자 입력"_qs;
}

void TestEditHistory::annotationEditsGoBackAndForth()
{
    QFETCH(Edit, edit);
    QFETCH(int, steps);
    QFETCH(QString, last);

    QVERIFY(open(1));
    showFirstWithAnnotations();
    const QString before = state();
    QVERIFY(!button(IdUndo).isEnabled());
    QVERIFY(!button(IdRedo).isEnabled());

    perform(edit);
    const QString after = state();
    QVERIFY(after != before);
    QCOMPARE(history().count(), steps);
    QVERIFY(button(IdUndo).isEnabled());
    QCOMPARE(button(IdUndo).toolTip(), u"되돌리기: "_qs + last);

    canvas().SetModified(false);
    m_main->GetButton(IdFit)->setFocus(); // the keys work wherever the focus is
    for (int i = 0; i < steps; ++i)
        keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(state(), before);
    QVERIFY(canvas().IsModified()); // a step back is an edit to save like any other
    QVERIFY(!button(IdUndo).isEnabled());
    QCOMPARE(button(IdUndo).toolTip(), u"실행취소"_qs);
    QVERIFY(button(IdRedo).isEnabled());

    // Both redo keys.
    for (int i = 0; i < steps; ++i)
        keys(i % 2 ? Qt::Key_Y : Qt::Key_Z, i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(state(), after);
    QVERIFY(!button(IdRedo).isEnabled());
    QCOMPARE(button(IdRedo).toolTip(), u"다시실행"_qs);

    // And the buttons.
    for (int i = 0; i < steps; ++i)
        click(IdUndo);
    QCOMPARE(state(), before);
    QCOMPARE(button(IdRedo).toolTip(), u"다시실행: "_qs + history().redoText());
    click(IdRedo);
    QVERIFY(state() != before);
}

void TestEditHistory::pictureEditsRestoreThePixels_data()
{
    QTest::addColumn<bool>("crop");
    QTest::addColumn<bool>("showAnotherBetween");
    QTest::addColumn<QString>("name");

    QTest::newRow("crop") << true << false << u"자르기"_qs;
    QTest::newRow("crop, another photograph shown between") << true << true << u"자르기"_qs;
    QTest::newRow("brightness") << false << false << u"밝기/대비"_qs;
    QTest::newRow("brightness, another photograph shown between") << false << true << u"밝기/대비"_qs;
}

void TestEditHistory::pictureEditsRestoreThePixels()
{
    QFETCH(bool, crop);
    QFETCH(bool, showAnotherBetween);
    QFETCH(QString, name);

    QVERIFY(open(2));
    showFirstWithAnnotations();
    const QImage before = canvas().GetDisplayImage();
    const QString objectsBefore = state();
    if (crop) {
        click(IdCrop);
        QAbstractButton *apply = canvas().GetApplyCropButton();
        QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
        settle();
    } else {
        click(IdColour);
        CObSliderCtrl *slider = m_main->Popups().GetEffect()->GetBrightnessSlider();
        for (int x : {slider->width() * 3 / 5, slider->width() * 7 / 10, slider->width() * 13 / 20})
            QTest::mouseClick(slider, Qt::LeftButton, {}, {x, slider->height() / 2});
        settle();
        click(IdColour);
    }
    const QImage after = canvas().GetDisplayImage();
    const QString objectsAfter = state();
    QVERIFY(after != before);
    QCOMPARE(objectsAfter != objectsBefore, crop); // the annotations move with a crop
    QCOMPARE(history().count(), 1); // a slider's positions in a row are one step
    QCOMPARE(button(IdUndo).toolTip(), u"되돌리기: "_qs + name);
    QCOMPARE(beforePictures().size(), 1);

    if (showAnotherBetween) {
        // The edit goes into the working copy as JPEG, and comes back from it with no adjustment.
        clickCell(1);
        QVERIFY(!button(IdUndo).isEnabled());
        clickCell(0);
        QCOMPARE(canvas().GetImageSize(), after.size());
        QCOMPARE(canvas().GetBrightness(), 0);
    }
    click(IdUndo);
    QCOMPARE(canvas().GetDisplayImage(), before);
    QCOMPARE(state(), objectsBefore);
    QCOMPARE(canvas().GetContrast() + canvas().GetBrightness(), 0);
    if (CEffectDlg *effect = m_main->Popups().GetEffect())
        QCOMPARE(effect->GetBrightnessSlider()->GetPos(), 0); // the slider follows the picture back
    // The thumbnail follows the picture back.
    QCOMPARE(m_main->Product().Images().GetAt(0).thumbnail, canvas().MakeThumbnail());
    click(IdRedo);
    QCOMPARE(canvas().GetDisplayImage(), after);
    QCOMPARE(state(), objectsAfter);
}

void TestEditHistory::eachPhotographKeepsItsOwnHistory()
{
    QVERIFY(open(2));
    showFirstWithAnnotations();
    const QString first = state();
    perform(Edit::DeleteByKey);
    clickCell(1);
    QVERIFY(!button(IdUndo).isEnabled()); // the second photograph has no history yet
    canvas().ArmLine(CLinePropInfo());
    drag({300, 300}, {400, 300});
    QCOMPARE(button(IdUndo).toolTip(), u"되돌리기: 선 그리기"_qs);

    clickCell(0);
    QCOMPARE(button(IdUndo).toolTip(), u"되돌리기: 선 삭제"_qs);
    click(IdUndo);
    QCOMPARE(state(), first);
    clickCell(1);
    QCOMPARE(history().count(), 1);
    QVERIFY(button(IdUndo).isEnabled());
    keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(canvas().GetObjects().GetCount(), 0);
    clickCell(0);
    QCOMPARE(button(IdRedo).toolTip(), u"다시실행: 선 삭제"_qs); // where it was left
}

void TestEditHistory::undoKeysWhileTypingBelongToTheEditor()
{
    QVERIFY(open(1));
    showFirstWithAnnotations();
    QVERIFY(canvas().AddTextBox(CTextBoxPropInfo()));
    CDrTextCtrl *editor = canvas().GetTextCtrl();
    QTest::keyClicks(editor, u"ab"_qs);
    keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->toPlainText(), u""_qs); // the editor took its own typing back
    for (const QKeyCombination redo : {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y})
        keys(redo.key(), redo.keyboardModifiers());
    QVERIFY(canvas().IsEditing());
    QCOMPARE(history().count(), 1); // only the box's adding, never undone
    QCOMPARE(history().index(), 1);

    // The button ends the typing first: the text is a step of its own, taken back.
    QTest::keyClicks(editor, u"cd"_qs);
    click(IdUndo);
    QVERIFY(!canvas().IsEditing());
    QCOMPARE(history().index(), 1);
    QCOMPARE(button(IdRedo).toolTip(), u"다시실행: 글상자 입력"_qs);
}

void TestEditHistory::historyEndsWithThePhotograph()
{
    QVERIFY(open(2));
    showFirstWithAnnotations();
    click(IdCrop);
    QAbstractButton *apply = canvas().GetApplyCropButton();
    QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    settle();
    QCOMPARE(beforePictures().size(), 1);
    click(IdRemovePhoto);
    QTRY_VERIFY(beforePictures().isEmpty());
    QVERIFY(!button(IdUndo).isEnabled());

    clickCell(0); // the other photograph
    click(IdCrop);
    QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    settle();
    QCOMPARE(beforePictures().size(), 1);
    // A new product, or one opened, starts with no history.
    m_main->Product().ClearProduct();
    settle();
    QTRY_VERIFY(beforePictures().isEmpty());
    QVERIFY(!button(IdUndo).isEnabled());
    QVERIFY(!button(IdRedo).isEnabled());
}

void TestEditHistory::confirmedMeasurementsGoBackAndForth()
{
    QVERIFY(open(1));
    clickCell(0);
    const CImgFile &photo = m_main->Product().Images().GetAt(0);
    const auto confirm = [this](double length) {
        click(IdMeasure);
        QVERIFY(m_main->GetSheet());
        m_sheets.measurement
            = Measurement::FromLine(QLineF(100, 100, 500, 400), length, TrueSize::LengthUnit::Millimetres);
        m_main->OnMainNotify(MainNotify::Measurement, 1); // the sheet's OK
        settle();
    };
    confirm(100);
    const double first = photo.measurement.pixelsPerMm;
    confirm(250);
    const double second = photo.measurement.pixelsPerMm;
    QCOMPARE(second, 500.0 / 250);
    QCOMPARE(button(IdUndo).toolTip(), u"되돌리기: 실측 측정"_qs);
    m_main->SetScreenScale({3.0, 3.0});
    click(IdTrueSize);
    const double trueSizeZoom = canvas().GetTransform().scaleX;

    click(IdUndo);
    QCOMPARE(photo.measurement.pixelsPerMm, first);
    QCOMPARE(photo.measurement.lengthMm, 100.0);
    // True size follows the scale the step brought back.
    QCOMPARE(canvas().GetZoomMode(), int(CEditView::ZoomTrueSize));
    QCOMPARE(canvas().GetTransform().scaleX, trueSizeZoom * second / first);
    click(IdUndo);
    QVERIFY(!photo.IsMeasured());
    QCOMPARE(canvas().GetZoomMode(), int(CEditView::ZoomFit)); // nothing to show at true size
    QCOMPARE(photo.measurement.pixelsPerMm, 0.0);
    QCOMPARE(QPointF(photo.measurement.line.x2(), photo.measurement.line.y2()), QPointF());
    QVERIFY(!m_main->GetStrip()->GetEntry(0).measured); // the badge goes with it
    click(IdRedo);
    click(IdRedo);
    QCOMPARE(photo.measurement.pixelsPerMm, second);
    QCOMPARE(QPointF(photo.measurement.line.x2(), photo.measurement.line.y2()), QPointF(500, 400));
    QVERIFY(m_main->GetStrip()->GetEntry(0).measured);
}

// A crop cuts the measuring line with the picture; taking the crop back puts the line and its length
// back exactly, doing it again cuts them again, and a save writes what the step left.
void TestEditHistory::cropStepsCarryTheMeasurementIntoTheSave()
{
    QVERIFY(open(1));
    clickCell(0);
    click(IdMeasure);
    m_sheets.measurement = Measurement::FromLine(QLineF(100, 100, 500, 100), 100, TrueSize::LengthUnit::Millimetres);
    m_main->OnMainNotify(MainNotify::Measurement, 1);
    settle();
    const CImgFile &photo = m_main->Product().Images().GetAt(0);
    const Measurement measured = photo.measurement;
    QVERIFY(m_main->StoreCanvas());
    const QString beforeCrop = ProductPackage::WriteItemXml(photo, {});

    click(IdCrop);
    const CDrCut &cut = canvas().GetCut();
    drag(onScreen({cut.left, cut.top}), onScreen({300, 50}));
    QAbstractButton *apply = canvas().GetApplyCropButton();
    QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
    settle();
    const Measurement cropped = photo.measurement;
    QVERIFY(cropped.line.x1() < 1 && cropped.line.length() < measured.line.length());
    QCOMPARE(cropped.pixelsPerMm, measured.pixelsPerMm);
    QVERIFY(m_main->StoreCanvas());
    const QString afterCrop = ProductPackage::WriteItemXml(photo, {});
    QVERIFY(afterCrop != beforeCrop);

    click(IdUndo);
    QCOMPARE(photo.measurement, measured);
    QVERIFY(m_main->StoreCanvas());
    QCOMPARE(ProductPackage::WriteItemXml(photo, {}), beforeCrop);
    click(IdRedo);
    QCOMPARE(photo.measurement, cropped);
    QVERIFY(m_main->StoreCanvas());
    QCOMPARE(ProductPackage::WriteItemXml(photo, {}), afterCrop);
}

// With the work folder gone the picture before a crop cannot be kept: the seller hears it, and
// neither the pixels, the annotations nor the measuring line are cut.
void TestEditHistory::aCropThatCannotBeKeptIsNotMade()
{
    QVERIFY(open(1));
    showFirstWithAnnotations();
    const CImgFile &photo = m_main->Product().Images().GetAt(0);
    m_main->Product().Measure(0, Measurement::FromPackage(QLineF(100, 100, 500, 100), 100));
    settle();
    const Measurement measured = photo.measurement;
    const QString objects = state();
    const QSize size = canvas().GetImageSize();
    const int steps = history().count();
    const QString gone = workFolder() + QStringLiteral("-gone");
    QVERIFY(QDir().rename(workFolder(), gone));
    ModalPlayer player({ModalPlayer::Answer()});

    QVERIFY(applyCrop().isNull());
    QTRY_VERIFY(player.finished());
    QCOMPARE(player.seen(), QStringList {QStringLiteral("message: ") + CMainDlg::kCropNotKeptText});
    QCOMPARE(canvas().GetImageSize(), size);
    QCOMPARE(state(), objects);
    QCOMPARE(photo.measurement, measured);
    QCOMPARE(history().count(), steps);
    QVERIFY(!canvas().IsModified());
    QVERIFY(QDir().rename(gone, workFolder()));
}

void TestEditHistory::manyCropsOfALargePhotographStayOnDisk()
{
    constexpr QSize kLarge(6000, 4000); // 24 megapixels
    constexpr int kCrops = 50;
    QVERIFY(open(1, kLarge));
    clickCell(0);
    const qint64 decoded = canvas().GetDisplayImage().sizeInBytes();
    const qint64 start = residentBytes();
    QVERIFY(start > 0);
    for (int i = 0; i < kCrops; ++i)
        cropToPictureLessOnePixel();
    QCOMPARE(history().count(), kCrops);
    QVERIFY(canvas().GetImageSize().width() > kLarge.width() * 3 / 4); // each crop took a few pixels
    QCOMPARE(beforePictures().size(), kCrops);
    if (kAddressSanitizer)
        QSKIP("AddressSanitizer holds freed memory back in quarantine and adds its own to every block: "
              "the process's resident size no longer tells what the history keeps");
    // A kept picture's memory is held until its file is written.
    BackgroundPool().waitForDone();
    const qint64 growth = residentBytes() - start;
    QVERIFY2(growth < decoded, qPrintable(QStringLiteral("grew by %1 MB").arg(growth >> 20)));
}

void TestEditHistory::pictureActionsLeaveTheWindowAnswering_data()
{
    QTest::addColumn<PictureAction>("action");
    QTest::newRow("tone release") << PictureAction::ToneRelease;
    QTest::newRow("tone undo") << PictureAction::ToneUndo;
    QTest::newRow("tone redo") << PictureAction::ToneRedo;
    QTest::newRow("crop apply") << PictureAction::CropApply;
    QTest::newRow("crop undo") << PictureAction::CropUndo;
    QTest::newRow("crop redo") << PictureAction::CropRedo;
}

// Each action hands the window back while the picture is still to be made (the worker is held
// busy), and the picture it makes then is the one the tone table and the cut give.
void TestEditHistory::pictureActionsLeaveTheWindowAnswering()
{
    QFETCH(PictureAction, action);
    const bool tone = action <= PictureAction::ToneRedo;
    const bool back = action == PictureAction::ToneUndo || action == PictureAction::CropUndo;
    QVERIFY(open(1));
    clickCell(0);
    const QImage loaded = canvas().GetDisplayImage();
    // The steps before the action, made before the worker is held.
    QRect area;
    if (action == PictureAction::ToneUndo || action == PictureAction::ToneRedo)
        setTone();
    if (action == PictureAction::CropUndo || action == PictureAction::CropRedo)
        area = applyCrop();
    if (action == PictureAction::ToneRedo || action == PictureAction::CropRedo)
        click(IdUndo);
    QVERIFY(!canvas().GetDisplayImage().isNull());

    WorkerGate gate(CEditImage::Workers());
    if (action == PictureAction::ToneRelease)
        setTone();
    else if (action == PictureAction::CropApply)
        area = applyCrop();
    else
        click(back ? IdUndo : IdRedo);
    QVERIFY(answers());
    QVERIFY(canvas().IsMakingPicture());
    gate.Open();
    QTRY_VERIFY(!canvas().IsMakingPicture());

    QImage expected = loaded;
    if (!back && tone)
        ToneTable::Map(loaded, expected, ToneTable::Build(canvas().GetContrast(), canvas().GetBrightness()));
    if (!back && !tone)
        expected = loaded.copy(area);
    QCOMPARE(back, expected == loaded);
    QCOMPARE(canvas().GetImageSize(), expected.size());
    QCOMPARE(canvas().GetDisplayImage(), expected);
    // The thumbnail follows a cut picture once it is made.
    if (!tone)
        QCOMPARE(m_main->Product().Images().GetAt(0).thumbnail, canvas().MakeThumbnail());
}

// A photograph not decoded ahead (not a neighbour of the one on show), larger than the view: the
// window answers at once, the photograph's size known and its thumbnail on show, and the picture
// decoded on the worker is the working copy's.
void TestEditHistory::aFarPhotographIsDecodedWhileTheWindowAnswers()
{
    constexpr QSize kLarge(3200, 2400); // over twice the view's size
    QVERIFY(open(3, kLarge));
    clickCell(0);
    QTRY_VERIFY(!canvas().IsMakingPicture());
    WorkerGate gate(CEditImage::Workers());
    clickCell(2);
    QVERIFY(answers());
    QVERIFY(canvas().IsMakingPicture());
    QCOMPARE(canvas().GetImageSize(), kLarge);
    gate.Open();
    QTRY_VERIFY(!canvas().IsMakingPicture());
    const std::optional<QImage> photo = ImageServices::loadPhoto(m_main->Product().Images().GetAt(2).workingPath);
    QVERIFY(photo);
    QCOMPARE(canvas().GetDisplayImage(), *photo);
}

// While pictures are still to be made, more steps, a switch to another photograph (which saves the
// working copy) and closing the window: the working copy holds the final picture, byte for byte.
void TestEditHistory::inputsWhileAPictureIsMadeGetTheFinalPicture()
{
    QVERIFY(open(2));
    clickCell(0);
    const QImage loaded = canvas().GetDisplayImage();
    WorkerGate gate(CEditImage::Workers());
    const QRect area = applyCrop();
    setTone();
    click(IdUndo);
    click(IdUndo);
    click(IdRedo);
    QVERIFY(answers());
    QVERIFY(canvas().IsMakingPicture());
    QCOMPARE(canvas().GetImageSize(), area.size());

    clickCell(1);
    QCOMPARE(m_main->Product().CurrentImage(), 1);
    const QString expectedFile = m_env->path(QStringLiteral("expected.jpg"));
    QVERIFY(ImageServices::saveJpeg(loaded.copy(area), expectedFile, CEditImage::kSaveQuality));
    QCOMPARE(fileBytes(m_main->Product().Images().GetAt(0).workingPath), fileBytes(expectedFile));

    // A tone asked for while the worker is held, and the window closed before it is made.
    setTone();
    QVERIFY(canvas().IsMakingPicture());
    m_main = nullptr;
    m_window.reset();
    gate.Open();
}

QTEST_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
