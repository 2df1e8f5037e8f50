/*
 * Each call builds a modal box with Korean button captions on the stack and blocks in exec() until
 * the user answers.
 */
#include "messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kProgram = QStringLiteral("LmEditor");

} // namespace

namespace Messages {

void Show(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, kProgram, text, QMessageBox::NoButton, parent);
    box.setEscapeButton(box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole));
    box.exec();
}

bool AskYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, kProgram, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("예"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("아니요"), QMessageBox::NoRole); // also what Escape answers
    box.setDefaultButton(yes);
    box.exec();
    // The buttons are compared by pointer because exec() returns an opaque value for buttons added
    // with custom text.
    return box.clickedButton() == yes;
}

} // namespace Messages
