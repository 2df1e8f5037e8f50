#pragma once

#include <QPlainTextEdit>

// The edit field laid over a text box while the user types into it: multi-line (Return starts a
// new line), scrolling down as the text grows, black on white in the program's default font.
class CDrTextCtrl final : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDrTextCtrl)

public:
    explicit CDrTextCtrl(QWidget *parent);

    // Texts of text boxes keep their line breaks as "\r\n".
    QString GetText() const;
    void SetText(const QString &text);
};
