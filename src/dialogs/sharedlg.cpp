/*
 * Builds the snippet window and keeps two size choosers in step with the text they produce. The
 * constructor creates the controls first and then runs ChooseSize for both choosers, which needs
 * their size buttons, size fields and snippet fields in place. Later a click on a size button or a
 * size field losing focus leads back to ChooseSize, which fills the snippet anew from its
 * template. The copy buttons take the text on show, except the link button's snippet, which is put
 * together at the click.
 */
#include "dialogs/sharedlg.h"

#include "dialogs/sharesnippets.h"
#include "service/serviceurls.h"
#include "skin/obimgbutton.h"
#include "support/koreanfonts.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <span>
#include <utility>

namespace {

constexpr int kFontPoints = 8;
constexpr int kCaptionHeight = 23;

// A radio button covers its caption on the background too, so that a click there chooses it; the
// third ends before the copy button.
constexpr QSize kImageRadioSize(84, 20);
constexpr QSize kSizeRadioSize(88, 17);
constexpr QPoint kImageRadios[] = {{136, 56}, {235, 56}, {345, 56}};
constexpr QPoint kViewerRadios[] = {{155, 230}, {245, 230}, {155, 260}, {245, 260}};
constexpr QPoint kMiniViewerRadios[] = {{155, 416}, {244, 416}, {155, 446}};
// The viewer's and the mini viewer's size radio buttons: the first one's id and each one's place.
constexpr std::pair<int, std::span<const QPoint>> kSizeRadios[]
    = {{CShareDlg::kViewerSize1Id, kViewerRadios}, {CShareDlg::kMiniViewerSize1Id, kMiniViewerRadios}};

const QRect kAddressRect(136, 95, 285, 18);
const QRect kViewerRect(136, 127, 285, 50);
const QRect kMiniViewerRect(136, 313, 285, 50);
constexpr QSize kSizeFieldSize(55, 17);
// Width and height alternate, the viewer's first: the constructor takes i / 2 as the chooser and
// an even i as the width, so index 3 is the mini viewer's height. The ids and texts below keep the
// same order.
constexpr QPoint kSizeFields[] = {{396, 241}, {396, 264}, {396, 426}, {396, 451}};
constexpr int kSizeFieldIds[] = {CShareDlg::kViewerWidthId, CShareDlg::kViewerHeightId, CShareDlg::kMiniViewerWidthId,
    CShareDlg::kMiniViewerHeightId};
// Starting texts only: the snippets begin with the first offered size, and these count once a size
// field loses the focus.
const QString kSizeFieldTexts[]
    = {QStringLiteral("500"), QStringLiteral("500"), QStringLiteral("250"), QStringLiteral("250")};
constexpr int kMaxSizeDigits = 5;

struct ButtonPlace
{
    int id;
    PictureId picture;
    QPoint at;
};
// Runs parallel to m_buttons, which the constructor fills with the same index, so both must have
// the same length.
constexpr ButtonPlace kButtonPlaces[] = {
    {CShareDlg::kCopyButtonId, Pictures::kCopy, {433, 52}},
    {CShareDlg::kCopyAddressId, Pictures::kCopy, {433, 91}},
    {CShareDlg::kCopyViewerId, Pictures::kCopy, {433, 141}},
    {CShareDlg::kCopyMiniViewerId, Pictures::kCopy, {433, 326}},
    {CShareDlg::kCloseId, Pictures::kShareClose, {234, 509}},
};

QPlainTextEdit *snippetField(QWidget *parent, int id, const QRect &rect)
{
    auto *field = new QPlainTextEdit(parent);
    field->setObjectName(QString::number(id));
    field->setGeometry(rect);
    field->setReadOnly(true);
    // A snippet is one long line: wrap it anywhere so that all of it shows without scrolling sideways.
    field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return field;
}

// The id in decimal digits becomes the object name, which is how GetRadio finds the button again.
QRadioButton *radio(QWidget *parent, int id, QPoint at, QSize size)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(QString::number(id));
    button->setGeometry(QRect(at, size));
    return button;
}

} // namespace

// The choosers copy the pointers m_viewer and m_miniViewer, so those two must stay declared before
// m_choosers: members are initialised in the order of their declaration.
CShareDlg::CShareDlg(const QString &host, const QString &itemId, const CUploadAnswer &answer, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_host(host)
    , m_itemId(itemId)
    , m_buttonImages(new QButtonGroup(this))
    , m_address(new QLineEdit(this))
    , m_viewer(snippetField(this, kViewerId, kViewerRect))
    , m_miniViewer(snippetField(this, kMiniViewerId, kMiniViewerRect))
    , m_choosers {SizeChooser {ShareSnippets::ViewerSize, ShareSnippets::ViewerTemplate, answer.key1, m_viewer},
          SizeChooser {ShareSnippets::MiniViewerSize, ShareSnippets::MiniViewerTemplate, answer.key2, m_miniViewer}}
{
    setFont(QFont(KoreanFonts::kShellDialog.toString(), kFontPoints));
    SetBackground(Pictures::kShareBackground);
    SizeToBackground();
    SetCaptionHeight(kCaptionHeight);

    // The group ids run from 1 to 3, the image numbers that ButtonSnippet takes: i = 2 gives
    // object name 1105 and group id 3.
    for (int i = 0; i < ShareSnippets::kButtonImages; ++i)
        m_buttonImages->addButton(radio(this, kButtonImage1Id + i, kImageRadios[i], kImageRadioSize), i + 1);
    // The size buttons are checked by the dialog itself: a typed size leaves all of them unchecked.
    for (size_t c = 0; c < m_choosers.size(); ++c) {
        const auto &[firstId, places] = kSizeRadios[c];
        for (int i = 0; i < int(places.size()); ++i) {
            QRadioButton *button = radio(this, firstId + i, places[size_t(i)], kSizeRadioSize);
            // Left on, this would make the size buttons of both viewers exclude one another, as
            // they share a parent.
            button->setAutoExclusive(false);
            // The signal comes from a click and not from setChecked, so ChooseSize can set the
            // buttons without being called again.
            connect(button, &QRadioButton::clicked, this, [this, c, i] { ChooseSize(m_choosers[c], i); });
            m_choosers[c].radios.push_back(button);
        }
    }
    for (size_t i = 0; i < std::size(kSizeFields); ++i) {
        auto *field = new QLineEdit(kSizeFieldTexts[i], this);
        field->setObjectName(QString::number(kSizeFieldIds[i]));
        field->setGeometry(QRect(kSizeFields[i], kSizeFieldSize));
        // Up to five digits fit an int with ease. An empty field and 0 pass here too; CustomSize
        // turns them down.
        field->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}").arg(kMaxSizeDigits)), field));
        field->installEventFilter(this);
        (i % 2 == 0 ? m_choosers[i / 2].width : m_choosers[i / 2].height) = field;
    }
    m_address->setObjectName(QString::number(kAddressId));
    m_address->setGeometry(kAddressRect);
    m_address->setReadOnly(true);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i] = new CObImgButton(this, kButtonPlaces[i].id);
        m_buttons[i]->SetImage(kButtonPlaces[i].picture, kButtonPlaces[i].at.x(), kButtonPlaces[i].at.y());
    }
    connect(GetButton(kCopyButtonId), &CObImgButton::clicked, this, &CShareDlg::CopyButtonSnippet);
    connect(GetButton(kCopyAddressId), &CObImgButton::clicked, this, [this] { CopyText(GetAddress()); });
    connect(GetButton(kCopyViewerId), &CObImgButton::clicked, this, [this] { CopyText(GetViewerSnippet()); });
    connect(GetButton(kCopyMiniViewerId), &CObImgButton::clicked, this, [this] { CopyText(GetMiniViewerSnippet()); });
    connect(GetButton(kCloseId), &CObImgButton::clicked, this, &CShareDlg::accept);

    m_address->setText(ServiceUrls::DetailPage(m_host, m_itemId));
    // Setting the text leaves the cursor at its end; moving it back shows the start of a long
    // address.
    m_address->setCursorPosition(0);
    m_buttonImages->button(1)->setChecked(true);
    // Gives both snippets their first text: 560 × 315 for the viewer, 200 × 200 for the mini
    // viewer.
    for (SizeChooser &chooser : m_choosers)
        ChooseSize(chooser, 0);
}

QString CShareDlg::GetAddress() const
{
    return m_address->text();
}

QString CShareDlg::GetViewerSnippet() const
{
    return m_viewer->toPlainText();
}

QString CShareDlg::GetMiniViewerSnippet() const
{
    return m_miniViewer->toPlainText();
}

// The result is null when no radio button of the dialog has this id.
QRadioButton *CShareDlg::GetRadio(int id) const
{
    return findChild<QRadioButton *>(QString::number(id));
}

QLineEdit *CShareDlg::GetSizeField(int id) const
{
    return findChild<QLineEdit *>(QString::number(id));
}

CObImgButton *CShareDlg::GetButton(int id) const
{
    return CObImgButton::Find(m_buttons, id);
}

void CShareDlg::ChooseSize(SizeChooser &chooser, int choice)
{
    // An index outside the offered list yields an empty size, and kCustomSize is such an index.
    // Viewer choice 2 gives 853 × 480 at once; -1 with 500 and 500 in the fields gives 500 × 500.
    QSize size = chooser.offeredSize(choice);
    if (size.isEmpty()) {
        const std::optional<QSize> typed = ShareSnippets::CustomSize(chooser.width->text(), chooser.height->text());
        if (!typed)
            return;
        size = *typed;
        // Another index without an offered size is recorded as the typed choice too, and matches
        // no button in the loop below.
        choice = kCustomSize;
    }
    chooser.choice = choice;
    // A click on the button already checked unchecks it, since auto-exclusion is off; setting
    // every button here checks it again.
    for (int i = 0; i < int(chooser.radios.size()); ++i)
        chooser.radios[size_t(i)]->setChecked(i == choice);
    // A filled text has no placeholders left, so a new size has to start from the template.
    chooser.snippet->setPlainText(ShareSnippets::Fill(chooser.snippetTemplate(), m_host, size, m_itemId, chooser.key));
}

void CShareDlg::CopyButtonSnippet()
{
    const int image = m_buttonImages->checkedId();
    // The group reports -1 when none of its buttons is checked.
    if (image < 1)
        return;
    CopyText(ShareSnippets::ButtonSnippet(image, m_host, m_itemId));
}

void CShareDlg::CopyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

// Leaving a size field chooses the typed size.
bool CShareDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Losing the focus is enough, with or without an edit: the size in the two fields then
    // replaces an offered one.
    if (event->type() == QEvent::FocusOut) {
        for (SizeChooser &chooser : m_choosers) {
            if (watched == chooser.width || watched == chooser.height)
                ChooseSize(chooser, kCustomSize);
        }
    }
    return CLmPopupDialog::eventFilter(watched, event);
}
