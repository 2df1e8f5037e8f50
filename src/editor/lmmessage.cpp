/*
 * Builds the program's message boxes: LmMessage shows a warning and LmAbout the about text, both
 * through showBox.
 */
#include "lmmessage.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kProgram = QStringLiteral("LmEditor");
const QString kOk = QStringLiteral("확인");

void showBox(QWidget *parent, const QString &title, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.addButton(kOk, QMessageBox::AcceptRole);
    // exec() blocks until the box is closed, so the box can live on the stack.
    box.exec();
}

} // namespace

void LmMessage(QWidget *parent, const QString &text)
{
    showBox(parent, kProgram, text, QMessageBox::Warning);
}

void LmAbout(QWidget *parent)
{
    showBox(parent, QStringLiteral("LmEditor 정보"), QStringLiteral("LmEditor, 버전 1.0"), QMessageBox::Information);
}
