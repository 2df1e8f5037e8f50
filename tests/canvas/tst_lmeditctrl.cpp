/*
 * Drives a CLmEditCtrl canvas with mouse, key and button events and checks what it then shows,
 * selects, stores and reports. Before each test init() shows a fresh canvas with the same
 * two-coloured photograph, so fixed canvas points have known picture points and colours.
 * Annotations are put straight into the canvas's object list or made through the canvas itself,
 * and selection changes, edits and crops are followed through its signals. The later tests hold
 * back the picture workers, or drag a real slider, to see what is on show before the final picture
 * exists.
 */
#include "annotations/drcomment.h"
#include "annotations/drline.h"
#include "annotations/drtextbox.h"
#include "canvas/drtextctrl.h"
#include "canvas/lmeditctrl.h"
#include "product/keptpicture.h"
#include "skin/effectsliders.h"
#include "skin/pictures.h"
#include "support/imageservices.h"
#include "workergate.h"

#include <QAbstractButton>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The photograph fills the canvas's width at half size: canvas x = image x / 2, y = image y / 2 + 100.
constexpr QSize kCanvasSize(800, 600);
constexpr QSize kPictureSize(1600, 800);
// The alpha byte is 0xFF because QImage::pixel() reports RGB32 pixels as opaque; without it the
// comparisons would fail.
constexpr QRgb kLeftColour = 0xFFC83214; // qRgb(200, 50, 20)
constexpr QRgb kRightColour = 0xFF1E64B4; // qRgb(30, 100, 180)
// In the white band over the picture, which covers canvas rows 100 to 499.
const QPoint kAbovePicture(400, 50);
// Picture point (200, 400), in the left half and clear of the annotations that the tests place.
const QPoint kOnPicture(100, 300);

using Selections = QList<const CDrObject *>;

// The selection as the canvas has it at each of its reports of a change.
class SelectionLog final
{
public:
    // The canvas is asked for its selection inside the signal, so the log holds what a listener
    // would see at that moment, not the state after the whole action.
    explicit SelectionLog(CLmEditCtrl &canvas)
    {
        QObject::connect(&canvas, &CLmEditCtrl::selectionChanged, &m_receiver,
            [this, &canvas] { m_reported.append(canvas.GetSelected()); });
    }
    const Selections &Reported() const { return m_reported; }

private:
    // Context object of the connection: when the log goes out of scope the connection ends with
    // it, so the canvas cannot call into a dead log.
    QObject m_receiver;
    // For comparing addresses only. A logged object may have been deleted by the time the list is
    // read, so its entries must not be followed.
    Selections m_reported;
};

// A move with no button held. (QTest's move only moves the offscreen pointer, which tells no widget.)
void hover(QWidget *widget, QPoint at)
{
    // The second button argument is the state of the held buttons. Leaving it empty during a drag
    // is how a test shows the canvas that the release was missed.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace

class TestLmEditCtrl final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, and init() and cleanup() around each test
    // function and each data row.
    void initTestCase();
    void init();
    void cleanup();

    void loadingFitsAndPaintsThePicture();
    void contentDrawsThroughAnyTransform();
    void pressOutsideThePictureDeselectsWithoutADrag();
    void pressOnThePicturePans();
    void captureLossEndsTheDragCleanly();
    void selectingAwayFromAnEmptyCommentDeletesIt();
    void lineFollowsTheMouseFromThePress();
    void deleteKeyDeletesTheSelection();
    void addedTextBoxOpensACentredEditor();
    void typedLinesAreStoredWithCrLf();
    void pressOnTheEditedBoxAppliesTheTextFirst();
    void deleteWhileEditingDeletesOnlyTheEditedBox();
    void doubleClickReopensTheEditorOrAsksForTheCommentEditor();
    void editorStaysPutWhenTheViewMoves();
    void anotherImageLeavesNoEditorBehind();
    void zoomKeepsTheCentre();
    void trueSizeFollowsTheScreenScale();
    void cursorFollowsTheHandle_data();
    void cursorFollowsTheHandle();
    void pointerPositionGoesToTheTitle();
    void cropStartsCentredWithItsButtons();
    void cropOutsideThePictureStaysInCropMode();
    void appliedCropKeepsTheAreaAndMovesAnnotations();
    void cancelledCropChangesNothing();
    void pictureBeingMadeShowsWhereItLies();
    void aLargePhotographShowsAtOnceFromAReducedCopy();
    void brightnessRepaintsThePicture();
    void aDraggedToneSavesWhatASetToneSaves();

private:
    // Both helpers return pointers that the canvas's object list owns; they last until the list
    // drops the object.
    CDrTextBox *addBox(const QString &text, QPoint canvasCorner);
    CDrComment *addComment(const QString &text, QPointF image);
    QImage grab() const { return m_canvas->grab().toImage(); }

    // The folder and the pictures saved in it are removed when the test object is destroyed, so
    // they serve the whole run.
    QTemporaryDir m_dir;
    QString m_picture;
    QString m_otherPicture;
    std::unique_ptr<CLmEditCtrl> m_canvas;
};

void TestLmEditCtrl::initTestCase()
{
    QImage icon(21, 20, QImage::Format_ARGB32);
    icon.fill(Qt::yellow);
    const QString iconPath = m_dir.filePath(QStringLiteral("comment.png"));
    QVERIFY(icon.save(iconPath));
    // The icon is handed to CDrMgr by a static call, so it is set once here, before the first
    // canvas exists, and serves the tests that draw or hit comments.
    CDrMgr::InitCommentResources(iconPath);

    QImage picture(kPictureSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 800, 800, QColor::fromRgb(kLeftColour));
    painter.fillRect(800, 0, 800, 800, QColor::fromRgb(kRightColour));
    painter.end();
    m_picture = m_dir.filePath(QStringLiteral("photo.png"));
    QVERIFY(picture.save(m_picture));
    m_otherPicture = m_dir.filePath(QStringLiteral("other.png"));
    // Cut from the left half, so it has one colour. At 400 × 300 it fits the canvas at scale 2,
    // which tells it apart from the first picture's 0.5.
    QVERIFY(picture.copy(0, 0, 400, 300).save(m_otherPicture));
}

// If a check fails in here, Qt Test does not run the test function, so the tests may rely on a
// shown, active canvas with the picture loaded.
void TestLmEditCtrl::init()
{
    m_canvas = std::make_unique<CLmEditCtrl>();
    m_canvas->resize(kCanvasSize);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->activateWindow();
    // Focus in the text editor and the loss of activation during a drag can only be tested from a
    // window that is active to begin with.
    QVERIFY(QTest::qWaitForWindowActive(m_canvas.get()));
    QVERIFY(m_canvas->LoadImage(m_picture));
}

void TestLmEditCtrl::cleanup()
{
    // Destroys the canvas with its annotations, mode and editor, so that nothing carries over into
    // the next test.
    m_canvas.reset();
}

// Takes the corner in canvas pixels, unlike addComment(), and turns it into a picture point with
// the view of the moment. A later zoom therefore moves the box away from that corner.
CDrTextBox *TestLmEditCtrl::addBox(const QString &text, QPoint canvasCorner)
{
    auto box = std::make_unique<CDrTextBox>();
    const QPointF at = m_canvas->GetTransform().ScreenToImage(canvasCorner);
    box->x = at.x();
    box->y = at.y();
    // The corner is a picture point but the size is in canvas pixels: at scale 0.5 a box at canvas
    // (300, 200) still reaches to (500, 260).
    box->cx = 200;
    box->cy = 60;
    box->m_strText = text;
    return static_cast<CDrTextBox *>(m_canvas->GetObjects().AddTail(std::move(box)));
}

// The position is a picture point. The text matters as well: a comment without any is deleted as
// soon as the selection leaves it.
CDrComment *TestLmEditCtrl::addComment(const QString &text, QPointF image)
{
    auto comment = std::make_unique<CDrComment>();
    comment->x = image.x();
    comment->y = image.y();
    comment->prop.m_strText = text;
    return static_cast<CDrComment *>(m_canvas->GetObjects().AddTail(std::move(comment)));
}

void TestLmEditCtrl::loadingFitsAndPaintsThePicture()
{
    const DrTransform &t = m_canvas->GetTransform();
    QCOMPARE(t.scaleX, 0.5);
    QCOMPARE(t.offsetX, 0.0);
    QCOMPARE(t.offsetY, 100.0);
    // The mode is 1 while fitted, 0 after SetZoom() and 2 once true size is shown.
    QCOMPARE(m_canvas->GetZoomMode(), 1);
    QCOMPARE(m_canvas->GetImagePath(), m_picture);
    QVERIFY(!m_canvas->IsModified());
    CDrTextBox *box = addBox(QStringLiteral("상자"), QPoint(500, 150));
    m_canvas->Select(box);
    const QImage shot = grab();
    // Canvas (10, 110) is picture point (20, 20), and (790, 490) is (1580, 780), so opposite
    // corners of the photograph are sampled.
    QCOMPARE(shot.pixel(10, 110), kLeftColour);
    QCOMPARE(shot.pixel(790, 490), kRightColour);
    QCOMPARE(shot.pixel(kAbovePicture), qRgb(255, 255, 255));
    // Row 500 is the first one under the picture: 100 + 800 × 0.5.
    QCOMPARE(shot.pixel(400, 500), qRgb(255, 255, 255));
    QCOMPARE(shot.pixel(550, 150), qRgb(0, 0, 0)); // the box's border
    QCOMPARE(shot.pixel(500, 150), qRgb(240, 240, 240)); // its top-left handle, over the border
    QCOMPARE(shot.pixel(550, 170), kRightColour); // an empty box lets the picture through

    // With nothing loaded only white is painted, whatever the annotations.
    m_canvas->ResetImage();
    // Resetting the image drops the annotations with it, so the box pointer is dead from here on.
    QVERIFY(m_canvas->GetObjects().IsEmpty());
    const QImage empty = grab();
    QCOMPARE(empty.pixel(10, 110), qRgb(255, 255, 255));
    QCOMPARE(empty.pixel(790, 490), qRgb(255, 255, 255));
}

void TestLmEditCtrl::contentDrawsThroughAnyTransform()
{
    addComment(QStringLiteral("note"), QPointF(810, 20));
    // An image apart from the widget, with a transform of its own, shows that DrawContent() draws
    // by its argument and not by the canvas's view.
    QImage target(200, 100, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    // Picture x 780 … 820 across the whole target, y 0 … 20: the border between the two halves.
    m_canvas->DrawContent(painter, DrTransform {5, 5, -3900, 0});
    painter.end();
    // Target x 10 is picture x (10 + 3900) / 5 = 782, left of the border at 800; x 190 below is
    // 818, right of it.
    QCOMPARE(target.pixel(10, 95), kLeftColour);
    QCOMPARE(target.pixel(190, 5), kRightColour);
    // The comment's icon is centred on its anchor, at (150, 100) here, so its top half shows.
    QCOMPARE(target.pixel(130, 95), kRightColour);
    // The icon is 21 × 20 and is not enlarged with the picture. At five times its size it would
    // begin near x 98 and cover the point (130, 95) tested just before.
    QVERIFY(target.pixel(150, 95) != kRightColour);
}

void TestLmEditCtrl::pressOutsideThePictureDeselectsWithoutADrag()
{
    CDrComment *comment = addComment(QStringLiteral("note"), QPointF(800, 400));
    m_canvas->Select(comment);
    // Created after Select(), so the log starts with the deselection and must hold that single
    // entry.
    SelectionLog selections(*m_canvas);
    const DrTransform before = m_canvas->GetTransform();

    QTest::mousePress(m_canvas.get(), Qt::LeftButton, {}, kAbovePicture);
    QCOMPARE(m_canvas->GetSelected(), nullptr);
    QVERIFY(!m_canvas->IsTracking());
    // With no drag under way, moving on with the button held must leave the view where it was.
    QTest::mouseMove(m_canvas.get(), kAbovePicture + QPoint(40, 30));
    QTest::mouseRelease(m_canvas.get(), Qt::LeftButton, {}, kAbovePicture + QPoint(40, 30));
    QCOMPARE(m_canvas->GetTransform().offsetX, before.offsetX);
    QCOMPARE(m_canvas->GetTransform().offsetY, before.offsetY);
    QCOMPARE(selections.Reported(), Selections {nullptr});
    QCOMPARE(m_canvas->GetObjects().GetCount(), 1); // a comment with text stays
}

void TestLmEditCtrl::pressOnThePicturePans()
{
    QTest::mousePress(m_canvas.get(), Qt::LeftButton, {}, kOnPicture);
    QVERIFY(m_canvas->IsTracking());
    QTest::mouseMove(m_canvas.get(), kOnPicture + QPoint(30, 20));
    // The view follows the distance from the press, not the sum of the moves: the offset must end
    // at (0 - 5, 100 + 25). Adding both distances would give (25, 145).
    QTest::mouseMove(m_canvas.get(), kOnPicture + QPoint(-5, 25));
    QTest::mouseRelease(m_canvas.get(), Qt::LeftButton, {}, kOnPicture + QPoint(-5, 25));
    QVERIFY(!m_canvas->IsTracking());
    QCOMPARE(m_canvas->GetTransform().offsetX, -5.0);
    QCOMPARE(m_canvas->GetTransform().offsetY, 125.0);
    QCOMPARE(m_canvas->GetTransform().scaleX, 0.5);
    // Panning changes the view only and must not make the picture count as edited.
    QVERIFY(!m_canvas->IsModified());
    // The panned picture is painted where the view now puts it.
    const QImage shot = grab();
    QCOMPARE(shot.pixel(10, 120), qRgb(255, 255, 255));
    QCOMPARE(shot.pixel(10, 130), kLeftColour);
    // The right edge has moved from 800 to 795, so column 794 is the last one with picture in it
    // and 795 is white.
    QCOMPARE(shot.pixel(794, 130), kRightColour);
    QCOMPARE(shot.pixel(795, 130), qRgb(255, 255, 255));
}

void TestLmEditCtrl::captureLossEndsTheDragCleanly()
{
    // The release went to another window: the next move arrives with the button up.
    QTest::mousePress(m_canvas.get(), Qt::LeftButton, {}, kOnPicture);
    QTest::mouseMove(m_canvas.get(), kOnPicture + QPoint(10, 0));
    QCOMPARE(m_canvas->GetTransform().offsetX, 10.0);
    // This position must be ignored: the drag ends and the offset stays at the 10 reached by the
    // last move with the button down.
    hover(m_canvas.get(), kOnPicture + QPoint(50, 40));
    QVERIFY(!m_canvas->IsTracking());
    QCOMPARE(m_canvas->GetTransform().offsetX, 10.0);
    // The release that comes late finds no drag and must change nothing.
    QTest::mouseRelease(m_canvas.get(), Qt::LeftButton, {}, kOnPicture + QPoint(50, 40));

    // Another window becomes the active one in the middle of a drag.
    QTest::mousePress(m_canvas.get(), Qt::LeftButton, {}, kOnPicture);
    QTest::mouseMove(m_canvas.get(), kOnPicture + QPoint(0, 10));
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    // The canvas learns of the change through events, and the wait lets them be delivered before
    // the checks.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!m_canvas->IsTracking());
    // A drag cut short keeps what was panned so far: 10 across from the first drag and 10 down
    // from this one.
    QCOMPARE(m_canvas->GetTransform().offsetX, 10.0);
    QCOMPARE(m_canvas->GetTransform().offsetY, 110.0);
}

void TestLmEditCtrl::selectingAwayFromAnEmptyCommentDeletesIt()
{
    CDrComment *kept = addComment(QStringLiteral("stays"), QPointF(200, 200));
    SelectionLog selections(*m_canvas);
    // Adds a comment without text and selects it, which is the first entry expected in the log.
    QVERIFY(m_canvas->AddComment());
    CDrObject *empty = m_canvas->GetSelected();
    QVERIFY(empty);
    QCOMPARE(empty->GetType(), int(DRT_COMMENT));
    QCOMPARE(m_canvas->GetObjects().GetCount(), 2);
    // The new comment is anchored at the canvas centre.
    QCOMPARE(m_canvas->GetTransform().ImageToScreen({static_cast<CDrComment *>(empty)->x, 0}).x(), 400.0);

    // Picture point (200, 200) is canvas (100, 200) in the fitted view.
    const QPoint onKept = m_canvas->GetTransform().ImageToScreen({200, 200}).toPoint();
    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, onKept);
    QCOMPARE(m_canvas->GetSelected(), kept);
    // The empty comment went when the click moved the selection, leaving only the one with text.
    QCOMPARE(m_canvas->GetObjects().GetCount(), 1);
    QCOMPARE(m_canvas->GetObjects().GetAt(0), kept);
    // One report per change: no null entry may appear between the two while the empty comment is
    // being deleted. That comment no longer exists, so only its address is compared.
    QCOMPARE(selections.Reported(), (Selections {empty, kept}));
}

void TestLmEditCtrl::lineFollowsTheMouseFromThePress()
{
    CLinePropInfo props;
    props.m_color = 0x0000FF;
    props.m_nThickness = 3;
    m_canvas->ArmLine(props);
    QVERIFY(m_canvas->IsLineArmed());
    QSignalSpy committed(m_canvas.get(), &CLmEditCtrl::editCommitted);
    QTest::mousePress(m_canvas.get(), Qt::LeftButton, {}, QPoint(200, 200));
    // The press uses up the arming, so one call to ArmLine() gives one line.
    QVERIFY(!m_canvas->IsLineArmed());
    QTest::mouseMove(m_canvas.get(), QPoint(260, 230));
    QTest::mouseMove(m_canvas.get(), QPoint(300, 250));
    QVERIFY(committed.isEmpty()); // the whole drag is one edit, finished on the release
    QTest::mouseRelease(m_canvas.get(), Qt::LeftButton, {}, QPoint(300, 250));
    QCOMPARE(committed.count(), 1);
    QVERIFY(!m_canvas->IsLineArmed());
    QCOMPARE(m_canvas->GetObjects().GetCount(), 1);
    auto *line = static_cast<CDrLine *>(m_canvas->GetObjects().GetAt(0));
    QCOMPARE(line->GetType(), int(DRT_LINE));
    QCOMPARE(m_canvas->GetSelected(), line);
    // The ends are stored as picture points: canvas (200, 200) is (400, 200), and the release at
    // (300, 250) is (600, 300). The move in between leaves no trace.
    QCOMPARE(QPointF(line->x1, line->y1), QPointF(400, 200));
    QCOMPARE(QPointF(line->x2, line->y2), QPointF(600, 300));
    QCOMPARE(line->prop.m_nThickness, 3);
    QVERIFY(m_canvas->IsModified());
    QCOMPARE(m_canvas->GetTransform().offsetY, 100.0); // drawing the line did not pan

    // Only select mode with a picture arms a line.
    m_canvas->SetMode(CLmEditCtrl::ModePan);
    m_canvas->ArmLine(props);
    QVERIFY(!m_canvas->IsLineArmed());
}

void TestLmEditCtrl::deleteKeyDeletesTheSelection()
{
    CDrComment *comment = addComment(QStringLiteral("note"), QPointF(800, 400));
    addComment(QStringLiteral("other"), QPointF(100, 100));
    m_canvas->Select(comment);
    m_canvas->setFocus();
    SelectionLog selections(*m_canvas);
    // Deleting the selected object must also clear the selection, and must report that once.
    QTest::keyClick(m_canvas.get(), Qt::Key_Delete);
    QCOMPARE(m_canvas->GetSelected(), nullptr);
    QCOMPARE(m_canvas->GetObjects().GetCount(), 1);
    QCOMPARE(selections.Reported(), Selections {nullptr});
    QTest::keyClick(m_canvas.get(), Qt::Key_Delete); // nothing selected: nothing happens
    QCOMPARE(m_canvas->GetObjects().GetCount(), 1);
    // A new comment without text goes once, though clearing the selection alone would drop it.
    QVERIFY(m_canvas->AddComment());
    QTest::keyClick(m_canvas.get(), Qt::Key_Delete);
    // The count going from two back to one shows that the other comment was not taken along with
    // the empty one.
    QCOMPARE(m_canvas->GetObjects().GetCount(), 1);
    QCOMPARE(m_canvas->GetSelected(), nullptr);
}

void TestLmEditCtrl::addedTextBoxOpensACentredEditor()
{
    CTextBoxPropInfo props;
    props.m_nSize = 20;
    QVERIFY(m_canvas->AddTextBox(props));
    auto *box = static_cast<CDrTextBox *>(m_canvas->GetSelected());
    QVERIFY(box);
    QCOMPARE(box->GetType(), int(DRT_TEXTBOX));
    QCOMPARE(box->prop.m_nSize, 20);
    // The box is 250 × 40 canvas pixels whatever the scale, centred on (400, 300): the corner is
    // (400 - 125, 300 - 20).
    QCOMPARE(box->GetScreenRect(m_canvas->GetTransform()).ToQRect(), QRect(275, 280, 250, 40));
    QVERIFY(m_canvas->IsEditing());
    CDrTextCtrl *editor = m_canvas->GetTextCtrl();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    // The editor lies 6 pixels inside the box on each side: 275 + 6, 280 + 6, 250 - 12 and 40 -
    // 12. The margin leaves the box's border and handles to the canvas.
    QCOMPARE(editor->geometry(), QRect(281, 286, 238, 28));
    QVERIFY(editor->GetText().isEmpty());
    QVERIFY(editor->hasFocus());

    // In crop mode both ways of adding an annotation must refuse and return false.
    m_canvas->SetMode(CLmEditCtrl::ModeCrop);
    QVERIFY(!m_canvas->AddTextBox(props));
    QVERIFY(!m_canvas->AddComment());
}

void TestLmEditCtrl::typedLinesAreStoredWithCrLf()
{
    QVERIFY(m_canvas->AddTextBox(CTextBoxPropInfo()));
    auto *box = static_cast<CDrTextBox *>(m_canvas->GetSelected());
    // Usable only while editing: the click below closes the editor, after which GetTextCtrl()
    // returns null.
    CDrTextCtrl *editor = m_canvas->GetTextCtrl();
    QTest::keyClicks(editor, QStringLiteral("first"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("second"));
    // Typed text lives in the editor alone until the edit is applied, so reading the box during an
    // edit gives the old text.
    QVERIFY(box->m_strText.isEmpty()); // not yet applied

    // A press away from the box applies the text, closes the editor and clears the selection, in
    // one click.
    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, kOnPicture);
    QCOMPARE(box->m_strText, QStringLiteral("first\r\nsecond"));
    QVERIFY(!m_canvas->IsEditing());
    QCOMPARE(m_canvas->GetTextCtrl(), nullptr);
    QCOMPARE(m_canvas->GetSelected(), nullptr);
}

void TestLmEditCtrl::pressOnTheEditedBoxAppliesTheTextFirst()
{
    QVERIFY(m_canvas->AddTextBox(CTextBoxPropInfo()));
    auto *box = static_cast<CDrTextBox *>(m_canvas->GetSelected());
    QTest::keyClicks(m_canvas->GetTextCtrl(), QStringLiteral("abc"));
    // The bottom-right handle, outside the editor: resizing starts with the text in the box.
    const QPoint corner(525, 320);
    // The press has two effects whose order matters: it ends the edit and stores the text, then
    // begins a resize of the same box. The text must be there before the first move.
    QTest::mousePress(m_canvas.get(), Qt::LeftButton, {}, corner);
    QCOMPARE(box->m_strText, QStringLiteral("abc"));
    QVERIFY(!m_canvas->IsEditing());
    QTest::mouseMove(m_canvas.get(), corner + QPoint(50, 20));
    QTest::mouseRelease(m_canvas.get(), Qt::LeftButton, {}, corner + QPoint(50, 20));
    // The top-left corner stays, and the size grows by the distance dragged: 250 + 50 by 40 + 20.
    QCOMPARE(box->GetScreenRect(m_canvas->GetTransform()).ToQRect(), QRect(275, 280, 300, 60));
    QCOMPARE(m_canvas->GetSelected(), box);
}

void TestLmEditCtrl::deleteWhileEditingDeletesOnlyTheEditedBox()
{
    // Covers canvas (20, 120) to (220, 180), away from the centred new box, so the click near the
    // end can only hit this one.
    CDrTextBox *other = addBox(QStringLiteral("keep"), QPoint(20, 120));
    QVERIFY(m_canvas->AddTextBox(CTextBoxPropInfo()));
    QTest::keyClicks(m_canvas->GetTextCtrl(), QStringLiteral("gone"));
    SelectionLog selections(*m_canvas);

    // Sent to the editor, yet it removes the whole box and not a character. The editor goes too,
    // so its pointer must be fetched again after this line.
    QTest::keyClick(m_canvas->GetTextCtrl(), Qt::Key_Delete);
    QCOMPARE(m_canvas->GetObjects().GetCount(), 1);
    QCOMPARE(m_canvas->GetObjects().GetAt(0), other);
    QVERIFY(!m_canvas->IsEditing());
    QCOMPARE(m_canvas->GetTextCtrl(), nullptr);
    QCOMPARE(selections.Reported(), Selections {nullptr});

    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, QPoint(100, 150));
    QCOMPARE(m_canvas->GetSelected(), other);
    // The discarded text must not be applied late to the box that is selected next.
    QCOMPARE(other->m_strText, QStringLiteral("keep"));
}

void TestLmEditCtrl::doubleClickReopensTheEditorOrAsksForTheCommentEditor()
{
    CDrTextBox *box = addBox(QStringLiteral("one\r\ntwo"), QPoint(100, 150));
    // The point is on the box but one row above the editor, which starts at y 156 when it opens.
    // The same point can therefore be used again while editing.
    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, QPoint(110, 155));
    QCOMPARE(m_canvas->GetSelected(), box);
    QTest::mouseDClick(m_canvas.get(), Qt::LeftButton, {}, QPoint(110, 155));
    QVERIFY(m_canvas->IsEditing());
    // The line break comes back from the editor as CR LF, so opening and closing it does not alter
    // the stored text.
    QCOMPARE(m_canvas->GetTextCtrl()->GetText(), QStringLiteral("one\r\ntwo"));
    QCOMPARE(m_canvas->GetTextCtrl()->geometry(), QRect(106, 156, 188, 48));
    // Double-clicking the box again keeps what was typed meanwhile.
    QTest::keyClicks(m_canvas->GetTextCtrl(), QStringLiteral("zero "));
    QTest::mouseDClick(m_canvas.get(), Qt::LeftButton, {}, QPoint(110, 155));
    QVERIFY(m_canvas->IsEditing());
    // The new word stands in front, so a reopened editor has its caret at the start of the text.
    QCOMPARE(m_canvas->GetTextCtrl()->GetText(), QStringLiteral("zero one\r\ntwo"));

    // Picture point (1000, 600) is canvas (500, 400), where the clicks below go.
    CDrComment *comment = addComment(QStringLiteral("note"), QPointF(1000, 600));
    QSignalSpy asked(m_canvas.get(), &CLmEditCtrl::CommentEditRequested);
    const QPoint onComment(500, 400);
    QTest::mouseClick(m_canvas.get(), Qt::LeftButton, {}, onComment);
    QCOMPARE(m_canvas->GetSelected(), comment);
    QVERIFY(!m_canvas->IsEditing());
    QTest::mouseDClick(m_canvas.get(), Qt::LeftButton, {}, onComment);
    // For a comment the canvas opens no editor itself: it emits one request, with the comment as
    // its argument, and leaves the rest to the listener.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).value<CDrComment *>(), comment);
}

void TestLmEditCtrl::editorStaysPutWhenTheViewMoves()
{
    QVERIFY(m_canvas->AddTextBox(CTextBoxPropInfo()));
    const QRect placed = m_canvas->GetTextCtrl()->geometry();
    // The box does move: its corner, picture point (550, 360), goes from canvas (275, 280) to
    // (-100, 220). The editor must stay where it was opened.
    m_canvas->SetZoom(2);
    m_canvas->resize(700, 500);
    QCOMPARE(m_canvas->GetTextCtrl()->geometry(), placed);
    QVERIFY(m_canvas->IsEditing());
}

void TestLmEditCtrl::anotherImageLeavesNoEditorBehind()
{
    QVERIFY(m_canvas->AddTextBox(CTextBoxPropInfo()));
    QTest::keyClicks(m_canvas->GetTextCtrl(), QStringLiteral("typed"));
    // The main window keeps the annotations of the picture it leaves.
    CDrMgr kept;
    // Copied before the load, because loading empties the canvas's list. The copies belong to kept
    // and can still be read afterwards.
    kept.CopyList(m_canvas->GetObjects());
    // Loading ends the edit without applying it, so the typed word is dropped.
    QVERIFY(m_canvas->LoadImage(m_otherPicture));
    QVERIFY(!m_canvas->IsEditing());
    // An editor discarded with deleteLater() would still be a child until the event loop deletes
    // it. Handling the pending deletions here makes the search below tell whether one was left
    // behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_canvas->findChildren<CDrTextCtrl *>().isEmpty());
    QVERIFY(m_canvas->GetObjects().IsEmpty());
    // The text had not been applied when the list was copied, and the load must not write it into
    // the copy.
    QCOMPARE(static_cast<CDrTextBox *>(kept.GetAt(0))->m_strText, QString());
    QCOMPARE(m_canvas->GetImageSize(), QSize(400, 300));
    QCOMPARE(m_canvas->GetZoomMode(), 1);
}

void TestLmEditCtrl::zoomKeepsTheCentre()
{
    const QPointF centre(400, 300);
    const QPointF before = m_canvas->GetTransform().ScreenToImage(centre);
    // The canvas centre is picture point (800, 400), so the offset becomes (400 - 1600, 300 - 800)
    // = (-1200, -500).
    m_canvas->SetZoom(2);
    QCOMPARE(m_canvas->GetTransform().scaleX, 2.0);
    QCOMPARE(m_canvas->GetTransform().ScreenToImage(centre), before);
    QCOMPARE(m_canvas->GetZoomMode(), 0);
    // Free zoom survives a resize.
    const DrTransform zoomed = m_canvas->GetTransform();
    m_canvas->resize(640, 480);
    QCOMPARE(m_canvas->GetTransform().offsetX, zoomed.offsetX);
    const QImage shot = grab();
    // The colours meet at picture x 800, still at canvas x 400 because the resize kept the offset.
    // Fitting again or centring in 640 would have moved that border to 320.
    QCOMPARE(shot.pixel(395, 300), kLeftColour);
    QCOMPARE(shot.pixel(405, 300), kRightColour);
}

void TestLmEditCtrl::trueSizeFollowsTheScreenScale()
{
    m_canvas->SetImageScale(10);
    // Without both scales the request is refused and the fitted view stays as it is.
    m_canvas->SetTrueSize(true); // the screen is not calibrated yet
    QCOMPARE(m_canvas->GetZoomMode(), 1);
    QCOMPARE(m_canvas->GetTransform().scaleX, 0.5);
    m_canvas->SetScreenScale(4, 4);
    // New scales alone do not change a fitted view; true size has to be asked for again.
    QCOMPARE(m_canvas->GetTransform().scaleX, 0.5);
    m_canvas->SetTrueSize(true);
    QCOMPARE(m_canvas->GetZoomMode(), 2);
    QCOMPARE(m_canvas->GetTransform().scaleX, 0.4);
    // At 4 / 10 the picture measures 640 × 320 on the canvas.
    QCOMPARE(m_canvas->GetTransform().offsetX, double((800 - 640) / 2));
    QCOMPARE(m_canvas->GetTransform().offsetY, double((600 - 320) / 2));
    // A new calibration shows the picture at the new true size at once.
    m_canvas->SetScreenScale(5, 2.5);
    QCOMPARE(m_canvas->GetTransform().scaleX, 0.5);
    // The vertical offset uses the vertical scale: 800 × 2.5 / 10 = 200 high for centring,
    // although the picture is drawn at 0.5.
    QCOMPARE(m_canvas->GetTransform().offsetY, double((600 - 200) / 2));
    // Another picture starts fitted, and without the scale of the one before.
    QVERIFY(m_canvas->LoadImage(m_otherPicture));
    QCOMPARE(m_canvas->GetZoomMode(), 1);
    QCOMPARE(m_canvas->GetTransform().scaleX, 2.0);
    // The screen is calibrated by now, so a refusal shows that the load has cleared the picture's
    // own scale.
    m_canvas->SetTrueSize(true);
    QCOMPARE(m_canvas->GetZoomMode(), 1);
}

void TestLmEditCtrl::cursorFollowsTheHandle_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("shape");
    // The selected box spans (300, 200)-(500, 260) on the canvas.
    QTest::newRow("top-left corner") << 1 << QPoint(301, 201) << int(Qt::SizeFDiagCursor);
    // The handle rows point one or two pixels beside the exact spot, (500, 200) in this case,
    // since a handle is an area and not a single pixel.
    QTest::newRow("top-right corner") << 1 << QPoint(498, 199) << int(Qt::SizeBDiagCursor);
    QTest::newRow("right side") << 1 << QPoint(498, 229) << int(Qt::SizeHorCursor);
    QTest::newRow("bottom side") << 1 << QPoint(399, 258) << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << 1 << QPoint(350, 240) << int(Qt::SizeAllCursor);
    // A comment need not be selected to show that it can be moved; its icon is centred on this
    // point.
    QTest::newRow("unselected comment") << 1 << QPoint(100, 150) << int(Qt::SizeAllCursor);
    QTest::newRow("nothing: the select cursor") << 1 << QPoint(650, 450) << int(Qt::CrossCursor);
    // The same point as in the row for the inside of the box: in pan mode the objects are passed
    // over and the pan cursor is shown.
    QTest::newRow("pan mode") << 2 << QPoint(350, 240) << int(Qt::PointingHandCursor);
}

void TestLmEditCtrl::cursorFollowsTheHandle()
{
    QFETCH(int, mode);
    QFETCH(QPoint, pointer);
    QFETCH(int, shape);
    // Neither shape is used for a handle or an object, so each expected shape has one possible
    // source.
    m_canvas->SetCursors(QCursor(Qt::CrossCursor), QCursor(Qt::PointingHandCursor));
    addComment(QStringLiteral("c"), m_canvas->GetTransform().ScreenToImage(QPointF(100, 150)));
    m_canvas->Select(addBox(QString(), QPoint(300, 200)));
    m_canvas->SetMode(mode);
    hover(m_canvas.get(), pointer);
    QCOMPARE(int(m_canvas->cursor().shape()), shape);
}

void TestLmEditCtrl::pointerPositionGoesToTheTitle()
{
    hover(m_canvas.get(), QPoint(401, 301));
    // Canvas first, then picture: 401 / 0.5 = 802 and (301 - 100) / 0.5 = 402.
    QCOMPARE(m_canvas->windowTitle(), QStringLiteral("(401, 301) => (802, 402)"));
    hover(m_canvas.get(), QPoint(3, 40));
    // Points beside the picture are not clamped: (40 - 100) / 0.5 = -120.
    QCOMPARE(m_canvas->windowTitle(), QStringLiteral("(3, 40) => (6, -120)"));
}

void TestLmEditCtrl::cropStartsCentredWithItsButtons()
{
    m_canvas->SetMode(CLmEditCtrl::ModeCrop);
    // A reference, so the later checks through it see the rectangle after the drag and after the
    // mode change.
    const CDrCut &cut = m_canvas->GetCut();
    QVERIFY(cut.active);
    QCOMPARE(cut.GetScreenRect(m_canvas->GetTransform()).ToQRect(), QRect(200, 150, 400, 300));
    QAbstractButton *apply = m_canvas->GetApplyCropButton();
    QAbstractButton *cancel = m_canvas->GetCancelCropButton();
    QVERIFY(apply->isVisible());
    QVERIFY(cancel->isVisible());
    // Each button is one of the four strips of its picture.
    const QImage applyPicture = Pictures::load(Pictures::kOk).value_or(QImage());
    // The strips lie one above the other, hence a quarter of the height. If the picture cannot be
    // loaded the expected size is 0 × 0 and the check fails.
    QCOMPARE(apply->size(), QSize(applyPicture.width(), applyPicture.height() / 4));
    const int row = apply->width() + 5 + cancel->width();
    // The taller button sets the height of the row, and apply is centred within it.
    const int rowHeight = std::max(apply->height(), cancel->height());
    QCOMPARE(
        apply->pos(), QPoint(200 + (400 - row) / 2, 150 + (300 - rowHeight) / 2 + (rowHeight - apply->height()) / 2));
    QCOMPARE(cancel->x(), apply->x() + apply->width() + 5);

    // The buttons hide while the rectangle is dragged and come back centred in it.
    QTest::mousePress(m_canvas.get(), Qt::LeftButton, {}, QPoint(250, 200));
    // They are hidden by the press itself, before the first move.
    QVERIFY(!apply->isVisible());
    QTest::mouseMove(m_canvas.get(), QPoint(210, 180));
    QTest::mouseRelease(m_canvas.get(), Qt::LeftButton, {}, QPoint(210, 180));
    QVERIFY(apply->isVisible());
    // Dragged from inside by (-40, -20), the rectangle moves from (200, 150) to (160, 130) and
    // keeps its size.
    QCOMPARE(cut.GetScreenRect(m_canvas->GetTransform()).ToQRect(), QRect(160, 130, 400, 300));
    QCOMPARE(apply->x(), 160 + (400 - row) / 2);

    m_canvas->SetMode(CLmEditCtrl::ModeSelect);
    QVERIFY(!cut.active);
    QVERIFY(!apply->isVisible());
    QVERIFY(!cancel->isVisible());
}

void TestLmEditCtrl::cropOutsideThePictureStaysInCropMode()
{
    m_canvas->SetMode(CLmEditCtrl::ModeCrop);
    QSignalSpy finished(m_canvas.get(), &CLmEditCtrl::cropFinished);
    // Drag the rectangle up, wholly above the picture.
    QTest::mousePress(m_canvas.get(), Qt::LeftButton, {}, QPoint(250, 440));
    QTest::mouseMove(m_canvas.get(), QPoint(250, 200));
    QTest::mouseMove(m_canvas.get(), QPoint(250, 40));
    QTest::mouseRelease(m_canvas.get(), Qt::LeftButton, {}, QPoint(250, 40));
    // The cut is held in picture coordinates. Moved up by 400, it ends at canvas row 50, which is
    // (50 - 100) / 0.5 = -100 in the picture.
    QVERIFY(m_canvas->GetCut().bottom < 0);
    QAbstractButton *apply = m_canvas->GetApplyCropButton();
    // Tells only that the button is not hidden, not that it lies within the canvas. The click
    // below is sent to the button directly and does not depend on its place.
    QVERIFY(apply->isVisible());
    QTest::mouseClick(apply, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(m_canvas->GetMode(), int(CLmEditCtrl::ModeCrop));
    QVERIFY(m_canvas->GetCut().active);
    QCOMPARE(m_canvas->GetImageSize(), kPictureSize);
    // With nothing to keep, apply does not end the crop, and so no result is reported, not even a
    // failed one.
    QVERIFY(finished.isEmpty());
    QVERIFY(!m_canvas->IsModified());
}

void TestLmEditCtrl::appliedCropKeepsTheAreaAndMovesAnnotations()
{
    CDrComment *comment = addComment(QStringLiteral("here"), QPointF(500, 200));
    m_canvas->SetMode(CLmEditCtrl::ModeCrop); // canvas (200, 150)-(600, 450): picture (400, 100)-(1200, 700)
    QSignalSpy finished(m_canvas.get(), &CLmEditCtrl::cropFinished);
    QSignalSpy committed(m_canvas.get(), &CLmEditCtrl::editCommitted);
    QTest::mouseClick(m_canvas->GetApplyCropButton(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(finished.count(), 1);
    // The argument tells an applied crop from a cancelled one.
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(committed.count(), 1);
    // The half-size rectangle of 400 × 300 canvas pixels covers twice that in the picture at scale
    // 0.5.
    QCOMPARE(m_canvas->GetImageSize(), QSize(800, 600));
    QCOMPARE(m_canvas->GetMode(), int(CLmEditCtrl::ModeSelect));
    QVERIFY(!m_canvas->GetCut().active);
    QVERIFY(!m_canvas->GetApplyCropButton()->isVisible());
    QVERIFY(m_canvas->IsModified());
    QCOMPARE(m_canvas->GetTransform().scaleX, 1.0); // fitted again
    QCOMPARE(m_canvas->GetDisplayImage().pixel(0, 0), kLeftColour);
    QCOMPARE(m_canvas->GetDisplayImage().pixel(799, 599), kRightColour);
    // The comment still marks the same spot of the photograph.
    QCOMPARE(QPointF(comment->x, comment->y), QPointF(100, 100));
    // The thumbnail is made from the cut picture and keeps its proportions: 140 × 600 / 800 = 105.
    QCOMPARE(m_canvas->MakeThumbnail().size(), QSize(140, 105));
}

// While a cut picture, or a step's whole picture, is still to be made, the picture on show stands in
// for it where it lies in it, the rest white until it is made.
void TestLmEditCtrl::pictureBeingMadeShowsWhereItLies()
{
    const QRgb white = qRgb(255, 255, 255);
    // While the gate is held the workers cannot finish the picture, so the state in between can be
    // examined. The optional lets it go in the middle of the test, and also on an early return
    // after a failed check.
    std::optional<WorkerGate> gate(CEditImage::Workers());
    m_canvas->SetMode(CLmEditCtrl::ModeCrop); // picture (400, 100)-(1200, 700), fitted at 1.0
    QTest::mouseClick(m_canvas->GetApplyCropButton(), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(m_canvas->IsMakingPicture());
    QCOMPARE(grab().pixel(100, 300), kLeftColour);
    QCOMPARE(grab().pixel(700, 300), kRightColour);
    gate.reset();
    // Tries again while running the event loop, since the finished picture arrives from a worker.
    QTRY_VERIFY(!m_canvas->IsMakingPicture());

    // The whole picture back, fitted at 0.5 with the cut part at (200, 150)-(600, 450).
    const std::shared_ptr<const CKeptPicture> whole = CKeptPicture::Keep(QImage(m_picture), m_dir.path());
    QVERIFY(whole);
    // Taken again before the restore is asked for; otherwise a worker could finish before the
    // picture is grabbed.
    gate.emplace(CEditImage::Workers());
    // The point tells where the picture on show lies in the restored one: (400, 100), the corner
    // of the earlier cut.
    m_canvas->RestorePicture({whole, std::nullopt, QPoint(400, 100), 0, 0});
    QCOMPARE(m_canvas->GetImageSize(), kPictureSize);
    const QImage standIn = grab();
    QCOMPARE(standIn.pixel(300, 300), kLeftColour);
    QCOMPARE(standIn.pixel(500, 300), kRightColour);
    // Within the restored picture but outside the cut part, so the canvas has nothing to show here
    // yet.
    QCOMPARE(standIn.pixel(100, 300), white);
    QCOMPARE(standIn.pixel(700, 300), white);
    gate.reset();
    QTRY_VERIFY(!m_canvas->IsMakingPicture());
    QCOMPARE(grab().pixel(100, 300), kLeftColour);
    QCOMPARE(grab().pixel(700, 300), kRightColour);
}

// A photograph four times the canvas is shown from a copy the decoder reduced, over the whole
// place of the photograph, while the photograph itself is decoded; being the photograph as it was,
// it leaves the thumbnail alone.
void TestLmEditCtrl::aLargePhotographShowsAtOnceFromAReducedCopy()
{
    // 3200 × 1600 pixels, with the colours meeting at x 1600.
    QImage large(kPictureSize * 2, QImage::Format_RGB32);
    QPainter painter(&large);
    painter.fillRect(0, 0, 1600, 1600, QColor::fromRgb(kLeftColour));
    painter.fillRect(1600, 0, 1600, 1600, QColor::fromRgb(kRightColour));
    painter.end();
    const QString photo = m_dir.filePath(QStringLiteral("large.jpg"));
    QVERIFY(large.save(photo, "JPEG", 95));
    // JPEG does not keep colours exactly, so a pixel matches if its three channels together differ
    // by less than 12.
    const auto near = [](QRgb shown, QRgb colour) {
        return std::abs(qRed(shown) - qRed(colour)) + std::abs(qGreen(shown) - qGreen(colour))
            + std::abs(qBlue(shown) - qBlue(colour))
            < 12;
    };
    QSignalSpy made(m_canvas.get(), &CLmEditCtrl::pictureMade);
    QSignalSpy notRestored(m_canvas.get(), &CLmEditCtrl::pictureNotRestored);

    std::optional<WorkerGate> gate(CEditImage::Workers());
    QVERIFY(m_canvas->LoadImage(photo)); // fitted at 0.25: (0, 100)-(800, 500)
    QVERIFY(m_canvas->IsMakingPicture());
    // The full size is known at once, although the picture on show is a smaller copy; the layout
    // and picture coordinates depend on it.
    QCOMPARE(m_canvas->GetImageSize(), large.size());
    const QImage standIn = grab();
    QVERIFY(near(standIn.pixel(kOnPicture), kLeftColour));
    // Picture point (2800, 1400) at scale 0.25, near the far corner, shows that the reduced copy
    // is stretched over the whole place of the photograph.
    QVERIFY(near(standIn.pixel(700, 450), kRightColour));
    QCOMPARE(standIn.pixel(kAbovePicture), qRgb(255, 255, 255));
    QCOMPARE(standIn.pixel(400, 550), qRgb(255, 255, 255));

    gate.reset();
    QTRY_VERIFY(!m_canvas->IsMakingPicture());
    // Pixel for pixel the photograph as decoded in full, so nothing of the reduced copy is left in
    // the picture.
    QCOMPARE(m_canvas->GetDisplayImage(), *ImageServices::loadPhoto(photo));
    // Finishing a loaded photograph must not be announced as a newly made picture, nor count as a
    // change.
    QVERIFY(made.isEmpty());
    QVERIFY(notRestored.isEmpty());
    QVERIFY(!m_canvas->IsModified());
}

void TestLmEditCtrl::cancelledCropChangesNothing()
{
    m_canvas->SetMode(CLmEditCtrl::ModeCrop);
    QSignalSpy finished(m_canvas.get(), &CLmEditCtrl::cropFinished);
    QSignalSpy committed(m_canvas.get(), &CLmEditCtrl::editCommitted);
    QTest::mouseClick(m_canvas->GetCancelCropButton(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(finished.count(), 1);
    // A cancelled crop is still reported as finished, but with false, and without a committed
    // edit.
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(committed.isEmpty());
    QCOMPARE(m_canvas->GetMode(), int(CLmEditCtrl::ModeSelect));
    QVERIFY(!m_canvas->GetCut().active);
    QCOMPARE(m_canvas->GetImageSize(), kPictureSize);
    QVERIFY(!m_canvas->IsModified());
}

void TestLmEditCtrl::brightnessRepaintsThePicture()
{
    QCOMPARE(grab().pixel(10, 110), kLeftColour);
    m_canvas->SetBrightness(255);
    QVERIFY(m_canvas->IsModified());
    // Every channel is now at its limit, so the shown pixel no longer tells what the colour was.
    QCOMPARE(grab().pixel(10, 110), qRgb(255, 255, 255));
    m_canvas->SetBrightness(0);
    // The exact colour returns because the tone is worked out from the source picture each time,
    // not from the white result.
    QCOMPARE(grab().pixel(10, 110), kLeftColour);
}

// While the slider moves the canvas shows a preview and the picture stays as it was; on release
// the picture is adjusted exactly as when the value is set directly.
void TestLmEditCtrl::aDraggedToneSavesWhatASetToneSaves()
{
    QImage detail(640, 480, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run. The unsigned arithmetic wraps around by
    // definition, and the top byte is used as green noise between the red and blue ramps.
    quint32 seed = 7;
    for (int y = 0; y < detail.height(); ++y) {
        for (int x = 0; x < detail.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            detail.setPixel(x, y, qRgb(x * 255 / 639, int(seed >> 24), y * 255 / 479));
        }
    }
    const QString photo = m_dir.filePath(QStringLiteral("detail.jpg"));
    QVERIFY(detail.save(photo, "JPEG", 90));
    QVERIFY(m_canvas->LoadImage(photo));
    m_canvas->SetContrast(25); // the preview then starts from the source, not the shown picture
    const QImage before = m_canvas->GetDisplayImage();

    QWidget panel;
    panel.resize(270, 120);
    // Declared after the panel, so it is destroyed before it; the canvas it works on outlives
    // both.
    CEffectSliders sliders(*m_canvas, &panel, CEffectSliders::Track::Plain);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    CObSliderCtrl *slider = sliders.GetBrightnessSlider();
    // Pressing the centre of the thumb makes the drag start from the current value.
    const QPoint thumb(slider->ThumbCentre(slider->GetPos()), slider->height() / 2);
    // The photograph fills the canvas at 1.25, so this is picture point (320, 240). Its red was
    // painted as 320 × 255 / 639 = 127, which leaves room for the preview to be brighter.
    const QRgb unchanged = grab().pixel(400, 300);
    QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
    for (const int by : {20, 45, 70}) {
        QTest::mouseMove(slider, thumb + QPoint(by, 0));
        QTest::qWait(1); // the slider posts its notices
        // Paints at once, so a preview is drawn for each step of the drag and not only for the
        // last.
        m_canvas->repaint();
    }
    QVERIFY(qRed(grab().pixel(400, 300)) > qRed(unchanged)); // the preview shows brighter
    // The preview exists on the canvas only: neither the stored value nor the picture may change
    // before the release.
    QCOMPARE(m_canvas->GetBrightness(), 0);
    QCOMPARE(m_canvas->GetDisplayImage(), before);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, thumb + QPoint(70, 0));
    // The release also reaches the canvas through a posted notice, hence the repeated try.
    QTRY_COMPARE(m_canvas->GetBrightness(), slider->GetPos());
    QVERIFY(m_canvas->GetBrightness() > 0);
    const QString dragged = m_dir.filePath(QStringLiteral("dragged.jpg"));
    QVERIFY(m_canvas->SaveImage(dragged));

    CLmEditCtrl direct;
    QVERIFY(direct.LoadImage(photo));
    direct.SetContrast(25);
    // Takes the value the drag ended on, with the contrast set first as before, so the two
    // canvases differ only in how brightness was reached.
    direct.SetBrightness(m_canvas->GetBrightness());
    const QString set = m_dir.filePath(QStringLiteral("set.jpg"));
    QVERIFY(direct.SaveImage(set));
    // Compares the decoded pixels first, so a failure here means a different picture; the last
    // check asks for equal files byte for byte.
    QCOMPARE(QImage(dragged), QImage(set));
    QFile draggedFile(dragged);
    QFile setFile(set);
    QVERIFY(draggedFile.open(QIODevice::ReadOnly) && setFile.open(QIODevice::ReadOnly));
    QCOMPARE(draggedFile.readAll(), setFile.readAll());
}

// Widgets need the QApplication that this main function creates, unlike the guiless one of the
// view tests.
QTEST_MAIN(TestLmEditCtrl)
#include "tst_lmeditctrl.moc"
