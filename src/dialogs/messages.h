#pragma once

#include <QString>

class QWidget;

// The program's modal message boxes in its own words, titled with its name.
namespace Messages {

// A message the user acknowledges with "확인".
void Show(QWidget *parent, const QString &text);
// A question answered with "예" or "아니요"; true for "예".
bool AskYesNo(QWidget *parent, const QString &text);

} // namespace Messages
