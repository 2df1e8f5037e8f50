/*
 * Builds a small modal box from an icon, a line of text and one button, all owned by the dialog
 * through Qt's parent links.
 */
#include "updater/aboutdlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ObUpdate 정보"));
    auto *icon = new QLabel(this);
    icon->setPixmap(windowIcon().pixmap(kIconSize, kIconSize));
    auto *text = new QLabel(QStringLiteral("ObUpdate, 버전 1.0"), this);
    auto *buttons = new QDialogButtonBox(this);
    // As the default button it also answers Enter; its accept role is what makes the box emit
    // accepted.
    buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Keeps the window at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
