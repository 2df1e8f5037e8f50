#pragma once

#include <QString>

class QWidget;

// A modal message to the seller in the program's own words, with one button "확인".
void LmMessage(QWidget *parent, const QString &text);
// The program's about box.
void LmAbout(QWidget *parent);
