// Mouse events travel through the window system, as a user's would: grabs, enter and leave included.
#define QTEST_QPA_MOUSE_HANDLING

#include "skin/effectdlg.h"
#include "skin/effecttarget.h"
#include "skin/obimgbutton.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Stands in for the editing canvas: keeps the values and counts the calls.
class Picture final : public CEffectTarget
{
public:
    bool HasImage() const override { return hasImage; }
    int GetContrast() const override { return contrast; }
    int GetBrightness() const override { return brightness; }
    void SetContrast(int value) override
    {
        contrast = value;
        ++contrastCalls;
    }
    void SetBrightness(int value) override
    {
        brightness = value;
        ++brightnessCalls;
    }
    // Records the pair without touching contrast or brightness, so a test can tell a preview from
    // a committed value.
    void PreviewTone(int contrastShown, int brightnessShown) override
    {
        previews.push_back({contrastShown, brightnessShown});
    }
    void RepaintImage() override { ++repaints; }

    // withoutImageNothingChanges() clears this after the dialog has been built, so the dialog must
    // notice the change by itself.
    bool hasImage = true;
    std::vector<std::pair<int, int>> previews;
    int contrast = 0;
    int brightness = 0;
    int contrastCalls = 0;
    int brightnessCalls = 0;
    int repaints = 0;
};

// Dialog points on the sliders: the track runs 17 .. 253, thumb centres 8 .. 228 pixels into it.
QPoint onBrightness(int x)
{
    // Row 60 is the middle of the brightness slider, which covers rows 52 .. 67 of the dialog; the
    // contrast slider lies 40 rows lower.
    return {17 + x, 60};
}
QPoint onContrast(int x)
{
    return {17 + x, 100};
}

// Lets queued events reach the dialog before its effects are checked. The second pass handles what
// was posted while the first one ran.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestEffectDlg final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void laidOutOnItsBackground();
    void slidersPreviewWhileDraggedAndActOnRelease();
    void withoutImageNothingChanges();
    void applyKeepsTheAdjustment();
    void cancelRemovesTheAdjustment();
    void escapeKeepsTheAdjustment();
    void anotherPictureResetsTheSliders();

private:
    void dragBrightness(int fromX, int toX);
    QList<MainNotify> requests() const;

    Picture m_picture;
    CEffectDlg *m_dialog = nullptr;
    QSignalSpy *m_requests = nullptr;
};

// Runs before each test. The picture is reset in place, so its values and call counters start at
// zero, and the dialog is then built on that same object. The spy is attached before the dialog is
// shown, so it sees every request.
void TestEffectDlg::init()
{
    m_picture = Picture();
    m_dialog = new CEffectDlg(m_picture);
    m_requests = new QSignalSpy(m_dialog, &CEffectDlg::MainNotified);
    m_dialog->move(100, 100);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void TestEffectDlg::cleanup()
{
    delete m_requests;
    delete m_dialog;
}

// Presses and moves but does not release: the left button is still down on return, so that the
// state in mid-drag can be checked. The caller has to send the release at toX.
void TestEffectDlg::dragBrightness(int fromX, int toX)
{
    QTest::mousePress(m_dialog, Qt::LeftButton, {}, onBrightness(fromX));
    QTest::mouseMove(m_dialog, onBrightness(toX));
    settle();
}

// Unpacks the spy's records: each holds the argument list of one MainNotified signal, whose first
// argument is the request. The order of emission is kept.
QList<MainNotify> TestEffectDlg::requests() const
{
    QList<MainNotify> found;
    for (const QList<QVariant> &call : *m_requests)
        found << call.at(0).value<MainNotify>();
    return found;
}

void TestEffectDlg::laidOutOnItsBackground()
{
    // The expected size comes from the background picture itself, while the positions below are
    // fixed dialog pixels.
    QCOMPARE(m_dialog->size(), Pictures::load(Pictures::kEffectBackground)->size());
    QCOMPARE(m_dialog->GetBrightnessSlider()->geometry(), QRect(17, 52, 236, 16));
    QCOMPARE(m_dialog->GetContrastSlider()->geometry(), QRect(17, 92, 236, 16));
    QCOMPARE(m_dialog->GetBrightnessSlider()->GetMin(), -255);
    QCOMPARE(m_dialog->GetContrastSlider()->GetMax(), 100);
    QCOMPARE(m_dialog->GetApplyButton()->pos(), QPoint(62, 128));
    QCOMPARE(m_dialog->GetCancelButton()->pos(), QPoint(133, 128));
}

void TestEffectDlg::slidersPreviewWhileDraggedAndActOnRelease()
{
    // 118 is the thumb centre for value 0, as (118 - 8) / 220 is half of the track. At 173 it is
    // 165 / 220 of the 510 steps from -255: 382.5 - 255 = 127.5, expected as 127.
    dragBrightness(118, 173);
    QCOMPARE(m_dialog->GetBrightnessSlider()->GetPos(), 127);
    QCOMPARE(m_picture.brightnessCalls, 0); // only previewed while the thumb is dragged
    // Each pair is contrast, then brightness. A single entry also shows that pressing the thumb at
    // its centre causes no preview of its own.
    QCOMPARE(m_picture.previews, (std::vector<std::pair<int, int>> {{0, 127}}));
    QTest::mouseRelease(m_dialog, Qt::LeftButton, {}, onBrightness(173));
    settle();
    QCOMPARE(m_picture.brightness, 127);
    QCOMPARE(m_picture.brightnessCalls, 1);
    QCOMPARE(m_picture.repaints, 1);

    // A click on the track, away from the thumb at 118, moves the thumb there and commits at once.
    // 52 / 220 of a range of -100 .. 100 gives -52.7, expected as -52.
    QTest::mouseClick(m_dialog, Qt::LeftButton, {}, onContrast(60));
    settle();
    QCOMPARE(m_picture.contrast, -52);
    // Committing contrast must not write the unchanged brightness again.
    QCOMPARE(m_picture.brightnessCalls, 1);
    QCOMPARE(m_picture.repaints, 2);
    QVERIFY(requests().isEmpty());
}

void TestEffectDlg::withoutImageNothingChanges()
{
    m_picture.hasImage = false;
    dragBrightness(118, 173);
    QTest::mouseRelease(m_dialog, Qt::LeftButton, {}, onBrightness(173));
    QTest::mouseClick(m_dialog, Qt::LeftButton, {}, onContrast(60));
    settle();
    // The counters only ever grow, so a sum of 0 means that each of them is 0.
    QCOMPARE(m_picture.brightnessCalls + m_picture.contrastCalls + m_picture.repaints, 0);
    QVERIFY(m_picture.previews.empty());
}

void TestEffectDlg::applyKeepsTheAdjustment()
{
    dragBrightness(118, 173);
    QTest::mouseRelease(m_dialog, Qt::LeftButton, {}, onBrightness(173));
    QTest::mouseClick(m_dialog->GetApplyButton(), Qt::LeftButton);
    settle();
    QCOMPARE(requests(), QList<MainNotify> {MainNotify::HideEffect});
    QCOMPARE(m_picture.brightness, 127);
    QCOMPARE(m_dialog->GetBrightnessSlider()->GetPos(), 127);
}

// Cancelling has to undo a value that was already committed on release, not just a preview, and
// put the slider back as well.
void TestEffectDlg::cancelRemovesTheAdjustment()
{
    dragBrightness(118, 173);
    QTest::mouseRelease(m_dialog, Qt::LeftButton, {}, onBrightness(173));
    settle();
    const int repaints = m_picture.repaints;
    QTest::mouseClick(m_dialog->GetCancelButton(), Qt::LeftButton);
    settle();
    QCOMPARE(m_picture.brightness, 0);
    // One call from the release with 127, one from the cancel with 0.
    QCOMPARE(m_picture.brightnessCalls, 2);
    QCOMPARE(m_picture.contrastCalls, 0); // contrast was 0 and is left alone
    QCOMPARE(m_picture.repaints, repaints + 1);
    QCOMPARE(m_dialog->GetBrightnessSlider()->GetPos(), 0);
    QCOMPARE(requests(), QList<MainNotify> {MainNotify::HideEffect});
}

// Escape gives the same outcome as the apply button: one HideEffect request, with the picture and
// the slider left at 127.
void TestEffectDlg::escapeKeepsTheAdjustment()
{
    dragBrightness(118, 173);
    QTest::mouseRelease(m_dialog, Qt::LeftButton, {}, onBrightness(173));
    settle();
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    settle();
    QCOMPARE(requests(), QList<MainNotify> {MainNotify::HideEffect});
    QCOMPARE(m_picture.brightness, 127);
    QCOMPARE(m_dialog->GetBrightnessSlider()->GetPos(), 127);
    QVERIFY(m_dialog->isVisible()); // the main window hides it
}

// Moves both sliders off zero first, so that the reset has something to do on each. Only the
// slider positions are checked here, not the values held by the picture.
void TestEffectDlg::anotherPictureResetsTheSliders()
{
    dragBrightness(118, 173);
    QTest::mouseRelease(m_dialog, Qt::LeftButton, {}, onBrightness(173));
    QTest::mouseClick(m_dialog, Qt::LeftButton, {}, onContrast(60));
    settle();
    m_dialog->ResetSliders();
    QCOMPARE(m_dialog->GetBrightnessSlider()->GetPos(), 0);
    QCOMPARE(m_dialog->GetContrastSlider()->GetPos(), 0);
}

QTEST_MAIN(TestEffectDlg)
#include "tst_effectdlg.moc"
