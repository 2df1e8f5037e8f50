/*
 * Makes a new text field for each edit and, on closing, returns its text and leaves its deletion
 * to the event loop.
 */
#include "inlinetextedit.h"

#include "drtextctrl.h"

CInlineTextEdit::CInlineTextEdit(QWidget &canvas)
    : m_canvas(canvas)
{ }

CDrTextCtrl *CInlineTextEdit::Field() const
{
    return m_field;
}

void CInlineTextEdit::Open(const QRect &area, const QString &text)
{
    if (!m_field) {
        m_field = new CDrTextCtrl(&m_canvas);
        m_field->SetText(text);
        m_field->installEventFilter(&m_canvas);
    }
    m_field->setGeometry(area);
    m_field->show();
    m_field->setFocus();
}

std::optional<QString> CInlineTextEdit::Close()
{
    if (!m_field)
        return std::nullopt;
    const QString text = m_field->GetText();
    // Asked before hide(), which takes the focus away.
    const bool hadFocus = m_field->hasFocus();
    m_field->hide();
    // Later, not now: this may run inside one of the field's own key events.
    m_field->deleteLater();
    // The QPointer would clear itself only at the deferred deletion; until then Open would reuse
    // the closed field.
    m_field = nullptr;
    if (hadFocus)
        m_canvas.setFocus();
    return text;
}
