/*
 * Lays out a fixed-size window with a text line, a progress bar and a button that rejects the
 * dialog, and scales 64-bit amounts to the bar's int range. SetBarRange picks the shift that
 * SetBarPosition then applies, so the range has to be set before positions are reported.
 */
#include "progressdlg.h"

#include "skin/obimgbutton.h"
#include "support/koreanfonts.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace {

// The window: 243 × 80 dialog units of its 8-point font.
constexpr QSize kWindowSize(365, 130);
constexpr int kFontPoints = 8;
const QRect kTextRect(10, 34, 345, 20);
const QRect kProgressRect(20, 60, 325, 16);
constexpr int kCancelTop = 88;

} // namespace

CProgressDlg::CProgressDlg(const QString &text, QWidget *parent)
    : CLmPopupDialog(parent)
    , m_text(new QLabel(text, this))
    , m_progress(new QProgressBar(this))
    , m_cancel(new CObImgButton(this, kCancelId))
{
    setFont(QFont(KoreanFonts::kMalgunGothic.toString(), kFontPoints));
    setFixedSize(kWindowSize);
    m_text->setGeometry(kTextRect);
    m_text->setAlignment(Qt::AlignCenter);
    m_progress->setObjectName(QStringLiteral("progress%1").arg(kProgressId));
    m_progress->setGeometry(kProgressRect);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_cancel->SetImage(Pictures::kCancel, 0, kCancelTop);
    m_cancel->move((kWindowSize.width() - m_cancel->width()) / 2, kCancelTop);
    connect(m_cancel, &CObImgButton::clicked, this, &CProgressDlg::reject);
}

QString CProgressDlg::GetText() const
{
    return m_text->text();
}

void CProgressDlg::SetText(const QString &text)
{
    m_text->setText(text);
}

void CProgressDlg::SetBarRange(qint64 total)
{
    m_barTotal = total;
    m_barShift = 0;
    // Halves the total until it fits an int: 5,000,000,000 takes two shifts and gives a maximum of
    // 1,250,000,000.
    while ((total >> m_barShift) > std::numeric_limits<int>::max())
        ++m_barShift;
    m_progress->setRange(0, int(total >> m_barShift));
}

void CProgressDlg::SetBarPosition(qint64 current)
{
    // Uses the same shift as the range. The cap matters because QProgressBar ignores a value above
    // its maximum instead of showing a full bar.
    m_progress->setValue(int(std::min<qint64>(current >> m_barShift, m_progress->maximum())));
}
