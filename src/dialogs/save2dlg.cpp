/*
 * Asks for the publication state and whether to post to Facebook before saving. The constructor
 * reads the default options and sets the controls from them; after that the controls hold the
 * user's choice, and OnOk copies it back into m_options before accepting. Cancelling therefore
 * leaves m_options as it was read.
 */
#include "dialogs/save2dlg.h"

#include "skin/obimgbutton.h"
#include "support/koreanfonts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include <tuple>

namespace {

constexpr int kFontPoints = 8;
const QRect kStateLabelRect(24, 36, 300, 20);
constexpr int kRadiosY = 62;
// One position for each radio button, in the order of m_radios.
constexpr int kRadioXs[] = {44, 134, 234};
constexpr QSize kRadioSize(90, 20);
constexpr int kFirstLineY = 94;
const QRect kSnsLabelRect(24, 104, 300, 20);
const QRect kFacebookRect(44, 130, 90, 20);
const QRect kTwitterRect(134, 130, 90, 20);
const QRect kGooglePlusRect(234, 130, 90, 20);
constexpr int kSecondLineY = 162;
constexpr int kLineMargin = 14;
constexpr int kButtonsY = 182;
constexpr int kOkX = 146;
constexpr int kCancelX = 218;

} // namespace

// The order of m_radios carries meaning: index i stands for the state i + SaveOptions::kPublic,
// both here and in OnOk, and for the id at the same place in ids. Reordering the buttons would
// change which state is saved.
CSave2Dlg::CSave2Dlg(QWidget *parent)
    : CLmPopupDialog(parent)
    , m_options(SaveOptions::ReadDefaults())
    , m_radios {new QRadioButton(QStringLiteral("공개"), this), new QRadioButton(QStringLiteral("비공개"), this),
          new QRadioButton(QStringLiteral("임시저장"), this)}
    , m_facebook(new QCheckBox(QStringLiteral("페이스북"), this))
    , m_ok(new CObImgButton(this, kOkId))
    , m_cancel(new CObImgButton(this, kCancelId))
{
    setFont(QFont(KoreanFonts::kShellDialog.toString(), kFontPoints));
    SetTitle(QStringLiteral("저장"));
    SetBackground(Pictures::kSaveBackground);
    SizeToBackground();

    (new QLabel(QStringLiteral("공개 여부 선택하기"), this))->setGeometry(kStateLabelRect);
    (new QLabel(QStringLiteral("SNS 연동하기"), this))->setGeometry(kSnsLabelRect);
    for (const int y : {kFirstLineY, kSecondLineY}) {
        auto *line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // The width comes from the dialog, so the lines must be made after SizeToBackground().
        line->setGeometry(kLineMargin, y, width() - 2 * kLineMargin, 2);
    }

    // An exclusive group may start with no state chosen, as a missing default leaves it.
    auto *states = new QButtonGroup(this);
    const int ids[] = {kPublicId, kPrivateId, kTemporaryId};
    for (int i = 0; i < int(m_radios.size()); ++i) {
        QRadioButton *radio = m_radios[size_t(i)];
        radio->setObjectName(QString::number(ids[i]));
        radio->setGeometry(QRect(QPoint(kRadioXs[i], kRadiosY), kRadioSize));
        // A default that matches none of the three states leaves all the buttons unchecked.
        radio->setChecked(m_options.publicType == i + SaveOptions::kPublic);
        states->addButton(radio);
    }
    m_facebook->setObjectName(QString::number(kFacebookId));
    m_facebook->setGeometry(kFacebookRect);
    m_facebook->setChecked(m_options.facebook);
    // Posting to the other networks is not offered; their boxes stay hidden and unticked.
    for (const auto &[id, text, rect] : {std::tuple(kTwitterId, QStringLiteral("트위터"), kTwitterRect),
             std::tuple(kGooglePlusId, QStringLiteral("구글+"), kGooglePlusRect)}) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QString::number(id));
        box->setGeometry(rect);
        box->hide();
    }

    m_ok->SetImage(Pictures::kOk, kOkX, kButtonsY);
    m_cancel->SetImage(Pictures::kCancel, kCancelX, kButtonsY);
    connect(m_ok, &CObImgButton::clicked, this, &CSave2Dlg::OnOk);
    connect(m_cancel, &CObImgButton::clicked, this, &CSave2Dlg::reject);
}

// Finds a button by its distance from kPublicId, which needs the three ids to be consecutive and
// in the order of m_radios. An id outside that range gives nullptr.
QRadioButton *CSave2Dlg::GetRadio(int id) const
{
    const int index = id - kPublicId;
    return index >= 0 && index < int(m_radios.size()) ? m_radios[size_t(index)] : nullptr;
}

void CSave2Dlg::OnOk()
{
    m_options.facebook = m_facebook->isChecked();
    // With no button checked, publicType keeps the value read at the start, so OK does not invent
    // a state.
    for (int i = 0; i < int(m_radios.size()); ++i) {
        if (m_radios[size_t(i)]->isChecked())
            m_options.publicType = i + SaveOptions::kPublic;
    }
    // Comes last, so the options are complete by the time the dialog reports Accepted.
    accept();
}
