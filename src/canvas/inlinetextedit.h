#pragma once

#include <QPointer>
#include <QString>

#include <optional>

class CDrTextCtrl;
class QRect;
class QWidget;

// The edit field laid over a text box of the canvas while its text is typed. The canvas filters
// the field's events, to take the keys that are its own.
class CInlineTextEdit final
{
public:
    explicit CInlineTextEdit(QWidget &canvas);
    CInlineTextEdit(const CInlineTextEdit &) = delete;
    CInlineTextEdit &operator=(const CInlineTextEdit &) = delete;

    CDrTextCtrl *Field() const;
    // Shows the field over area with the focus in it; a field already open keeps what was typed.
    void Open(const QRect &area, const QString &text);
    // Takes the field away and gives back what it held; nothing when none was open.
    std::optional<QString> Close();

private:
    QWidget &m_canvas;
    QPointer<CDrTextCtrl> m_field;
};
