/*
 * Asks and informs through modal message boxes whose button texts are Korean. Plain messages and
 * the about text share one helper with a single button. The question builds its own box, because
 * it must compare the clicked button afterwards. exec() holds the caller until the box is
 * answered.
 */
#include "lmmessage.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kProgram = QStringLiteral("LmEditor");
const QString kOk = QStringLiteral("확인");
const QString kYes = QStringLiteral("예");
const QString kNo = QStringLiteral("아니요");

void showBox(QWidget *parent, const QString &title, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    // Escape and the window's close button count as pressing the only button.
    box.setEscapeButton(box.addButton(kOk, QMessageBox::AcceptRole));
    box.exec();
}

} // namespace

void LmMessage(QWidget *parent, const QString &text)
{
    showBox(parent, kProgram, text, QMessageBox::Warning);
}

bool LmQuestion(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? kProgram : title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(kYes, QMessageBox::YesRole);
    box.addButton(kNo, QMessageBox::NoRole); // also what Escape and the close button answer
    box.setDefaultButton(yes);
    box.exec();
    // The box owns the button, so the pointers are compared while the box still exists.
    return box.clickedButton() == yes;
}

void LmAbout(QWidget *parent)
{
    showBox(parent, QStringLiteral("LmEditor 정보"), QStringLiteral("LmEditor, 버전 1.0"), QMessageBox::Information);
}
