#include "messages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace Messages {

void Show(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, QGuiApplication::applicationDisplayName(), text);
}

bool AskYesNo(QWidget *parent, const QString &text)
{
    return QMessageBox::question(
               parent, QGuiApplication::applicationDisplayName(), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace Messages
