/*
 * Wires the popup's two buttons and its slider pair to the picture being adjusted. The sliders
 * write to the target as they are used, so Apply has nothing left to store and only asks for the
 * popup to be hidden.
 */
#include "skin/effectdlg.h"

#include "skin/effecttarget.h"
#include "skin/obimgbutton.h"

namespace {

// Placement in client pixels.
const QPoint kApplyAt(62, 128);
const QPoint kCancelAt(133, 128);

} // namespace

CEffectDlg::CEffectDlg(CEffectTarget &target, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_target(target)
    , m_sliders(new CEffectSliders(target, this, CEffectSliders::Track::Filled))
    , m_apply(new CObImgButton(this, kApplyId))
    , m_cancel(new CObImgButton(this, kCancelId))
{
    SetBackground(Pictures::kEffectBackground);
    SizeToBackground();
    m_apply->SetImage(Pictures::kApply, kApplyAt.x(), kApplyAt.y());
    m_cancel->SetImage(Pictures::kEffectCancel, kCancelAt.x(), kCancelAt.y());
    connect(m_apply, &CObImgButton::clicked, this, [this] { PostMainNotify(MainNotify::HideEffect); });
    connect(m_sliders, &CEffectSliders::ToneSet, this, &CEffectDlg::ToneSet);
    connect(m_cancel, &CObImgButton::clicked, this, &CEffectDlg::OnCancel);
}

void CEffectDlg::OnCancel()
{
    // Cancel goes to 0, not to the values at opening. Setting a value rebuilds the picture and
    // marks it modified, so one already at 0 is left alone.
    if (m_target.GetContrast() != 0)
        m_target.SetContrast(0);
    if (m_target.GetBrightness() != 0)
        m_target.SetBrightness(0);
    m_target.RepaintImage();
    ResetSliders();
    emit ToneSet();
    reject();
}

void CEffectDlg::reject()
{
    // QDialog::reject is not called: hiding is left to whoever receives the request.
    PostMainNotify(MainNotify::HideEffect);
}
