// A seller's editing session through the real main window, with its recovery journal, as the
// editor runs it: three photographs added and the product's details entered, the first measured,
// annotated and cropped, its brightness dragged, then the product saved. It stops at a point given
// by name, either to wait there until the process is killed (as a crash or a power cut would end
// it) or to save the package files into a folder, as an editor that did not crash would.
//
// Arguments: sessions folder, photographs folder, "crash", "save" or "close" (the close button
// there), the point, and for "save" the folder the package files go to. A crashing session prints the point's name once it is there.
#include "canvas/lmeditctrl.h"
#include "canvas/propcommentdlg.h"
#include "editingscript.h"
#include "editor/mainbuttons.h"
#include "editor/maindlg.h"
#include "editor/mainpopups.h"
#include "mainwindowfixture.h"
#include "package/packagewriter.h"
#include "package/recoveryjournal.h"
#include "skin/effectdlg.h"
#include "skin/obimgbutton.h"
#include "skin/obsliderctrl.h"
#include "support/editorsession.h"
#include "thumbs/lmthumbnailctrl.h"
#include "thumbs/thumbstrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kWaitMs = 30000;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class Session final
{
public:
    Session(const QString &workFolder, const QString &sessionFolder)
        : m_window(workFolder)
        , m_journal(m_window.Product(), sessionFolder, QLatin1String(CEditorSession::kJournal),
              [this](CDrMgr &annotations) { return m_window.Main().UnstoredEdits(annotations); })
    { }

    // Plays the script up to stop; false when a step did not do what a seller would see it do.
    bool PlayTo(const QString &photos, const QString &stop)
    {
        if (!m_window.Show() || !Add(photos))
            return false;
        if (stop == u"added")
            return true;
        if (!Annotate() || !Crop())
            return false;
        if (stop == u"cropped")
            return true;
        CObSliderCtrl *slider = BrightnessSlider();
        if (!slider)
            return false;
        if (stop == u"dragging")
            return WaitForJournal() && PressAndMove(slider);
        if (!PressAndMove(slider) || !Release(slider))
            return false;
        return WaitForJournal();
    }

    bool WaitForJournal()
    {
        return QTest::qWaitFor([this] { return m_journal.IsUpToDate(); }, kWaitMs);
    }

    // Writes the package files into the work folder, as a save does before it packs and uploads them.
    bool Save()
    {
        return m_window.Main().StoreCanvas()
            && ProductPackage::WritePackageFiles(m_window.Product(), EditingScript::kSaveScale);
    }

    bool SaveTo(const QString &folder) { return Save() && EditingScript::CopyPackageFiles(m_window.Product(), folder); }

    // The close button, and what the editor does as it ends with work unsaved.
    bool Close(CEditorSession &session)
    {
        Click(IdClose);
        if (!m_window.Product().IsModified() || !m_journal.Flush())
            return false;
        session.KeepAsClosed();
        return true;
    }

private:
    CMainDlg &Main() { return m_window.Main(); }

    void Click(int buttonId)
    {
        CObImgButton *button = Main().GetButton(buttonId);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    }

    bool Add(const QString &photos)
    {
        QStringList paths;
        for (const QString &name : EditingScript::PhotoNames())
            paths << QDir(photos).filePath(name);
        if (!m_window.AddPhotographs(paths))
            return false;
        m_window.Product().SetHeader(EditingScript::Details());
        CLmThumbnailCtrl &strip = *Main().GetStrip();
        QTest::mouseClick(&strip, Qt::LeftButton, {}, ThumbStrip::CellRect(0, strip.GetScrollOffset()).center());
        settle();
        return m_window.Product().CurrentImage() == 0;
    }

    // The measuring sheet's confirmation, then a comment typed into the comment editor.
    bool Annotate()
    {
        m_window.Product().Measure(0, EditingScript::FirstMeasurement());
        Click(IdText);
        CPropCommentDlg *editor = Main().Popups().GetCommentEditor();
        if (!editor)
            return false;
        // Korean comes from the input method as committed text, not as key presses.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("손잡이 길이"));
        QCoreApplication::sendEvent(editor->GetEdit(), &typed);
        QTest::mouseClick(editor->GetApplyButton(), Qt::LeftButton);
        settle();
        return Main().GetCanvas()->GetObjects().GetCount() == 1;
    }

    bool Crop()
    {
        Click(IdCrop);
        QAbstractButton *apply = Main().GetCanvas()->GetApplyCropButton();
        if (!apply)
            return false;
        QTest::mouseClick(apply, Qt::LeftButton, {}, apply->rect().center());
        settle();
        return Main().GetCanvas()->IsModified();
    }

    CObSliderCtrl *BrightnessSlider()
    {
        Click(IdColour);
        CEffectDlg *effect = Main().Popups().GetEffect();
        return effect ? effect->GetBrightnessSlider() : nullptr;
    }

    // Pressed at the middle and moved three quarters along: a drag under way.
    bool PressAndMove(CObSliderCtrl *slider)
    {
        const int y = slider->height() / 2;
        QTest::mousePress(slider, Qt::LeftButton, {}, {slider->width() / 2, y});
        QTest::mouseMove(slider, {slider->width() * 3 / 4, y});
        settle();
        return true;
    }

    bool Release(CObSliderCtrl *slider)
    {
        QTest::mouseRelease(slider, Qt::LeftButton, {}, {slider->width() * 3 / 4, slider->height() / 2});
        settle();
        return Main().GetCanvas()->GetBrightness() > 0;
    }

    MainWindowFixture m_window;
    CRecoveryJournal m_journal;
};

void announce(const QString &point)
{
    std::printf("%s\n", qPrintable(point));
    std::fflush(stdout);
}

[[noreturn]] void waitForTheKill()
{
    for (;;)
        pause();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5 || (args.at(3) == u"save" && args.size() < 6))
        return 2;
    CEditorSession session(args.at(1));
    if (!session.Start())
        return 1;
    const QString &stop = args.at(4);
    Session editing(session.WorkFolder(), session.Folder());
    // Where a save is to crash, the session goes on to the end of the script and saves.
    if (!editing.PlayTo(args.at(2), stop == u"saving" ? QStringLiteral("toned") : stop))
        return 1;
    if (args.at(3) == u"save")
        return editing.SaveTo(args.at(5)) ? 0 : 1;
    if (args.at(3) == u"close") {
        if (!editing.Close(session))
            return 1;
        std::_Exit(0); // the editor ends here; the fixture's teardown would clear the product
    }
    if (stop != u"dragging" && !editing.WaitForJournal())
        return 1;
    announce(stop);
    if (stop == u"saving")
        editing.Save();
    waitForTheKill();
}
