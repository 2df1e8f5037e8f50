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
    QMessageBox box(QMessageBox::Question, kProgram, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("예"));
    box.button(QMessageBox::No)->setText(QStringLiteral("아니요"));
    return box.exec() == QMessageBox::Yes;
}

} // namespace Messages
