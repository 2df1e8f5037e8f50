/*
 * Creates picture buttons and identifies each by its position in the order of the Add calls, which
 * Check, GetChecked and Clicked share.
 */
#include "imgbuttongroup.h"

#include "skin/obimgbutton.h"

CImgButtonGroup::CImgButtonGroup(QObject *parent)
    : QObject(parent)
{ }

CObImgButton *CImgButtonGroup::Add(QWidget *parent, int id, PictureId picture, QPoint at)
{
    auto *button = new CObImgButton(parent, id);
    button->SetImage(picture, at.x(), at.y());
    button->setFocusPolicy(Qt::NoFocus);
    // Taken before the push, so the first button gets 0; the handler keeps this copy.
    const int index = GetCount();
    m_buttons.push_back(button);
    connect(button, &CObImgButton::clicked, this, [this, index] {
        // Checked before the signal, so a directly connected slot already finds the new choice in
        // GetChecked.
        Check(index);
        emit Clicked(index);
    });
    return button;
}

void CImgButtonGroup::Check(int index)
{
    for (int i = 0; i < GetCount(); ++i)
        m_buttons[size_t(i)]->SetCheck(i == index);
}

int CImgButtonGroup::GetChecked() const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[size_t(i)]->GetCheck())
            return i;
    }
    return -1;
}
