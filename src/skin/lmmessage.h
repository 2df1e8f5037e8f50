#pragma once

#include <QString>

class QWidget;

// A modal message to the seller in the program's own words, with one button "확인".
void LmMessage(QWidget *parent, const QString &text);
// A question to the seller with the buttons "예" and "아니요"; true only for "예". The title is the
// program's name unless one is given.
bool LmQuestion(QWidget *parent, const QString &text, const QString &title = QString());
// The program's about box.
void LmAbout(QWidget *parent);
