#pragma once

#include <QString>

class QWidget;

// The program's modal message boxes, titled with the program's name.
namespace Messages {

// A message the user acknowledges with OK.
void Show(QWidget *parent, const QString &text);
// A question answered with Yes or No; true for Yes.
bool AskYesNo(QWidget *parent, const QString &text);

} // namespace Messages
