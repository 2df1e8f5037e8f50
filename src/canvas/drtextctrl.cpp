/*
 * Sets up the plain-text editor for text boxes and converts between its line breaks and the stored
 * ones.
 */
#include "drtextctrl.h"

#include "annotations/drtypes.h"

#include <QGuiApplication>

namespace {

const QLatin1String kStoredLineBreak("\r\n");
const QLatin1Char kTypedLineBreak('\n');

} // namespace

CDrTextCtrl::CDrTextCtrl(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFont(QGuiApplication::font());
    // Both colours are fixed, so a dark system theme cannot change the field or make its text
    // unreadable.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

QString CDrTextCtrl::GetText() const
{
    QString text = toPlainText();
    // toPlainText separates lines with a single "\n", so each becomes "\r\n" exactly once: a
    // two-line text of three characters, "a\nb", is stored as four.
    text.replace(kTypedLineBreak, kStoredLineBreak);
    return text;
}

void CDrTextCtrl::SetText(const QString &text)
{
    setPlainText(DrDisplayText(text));
}
