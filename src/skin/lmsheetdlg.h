#pragma once

#include "support/mainnotify.h"

#include <QDialog>

// A full page shown inside a host window (or over a whole screen), drawn entirely by the derived
// class. Enter and Escape do nothing: a sheet ends only through its own buttons, by done().
class CLmSheetDlg : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLmSheetDlg)

public:
    explicit CLmSheetDlg(QWidget *parent = nullptr);

    void accept() override { }
    void reject() override { }

signals:
    // A request to the main window, delivered on a later turn of the event loop.
    void MainNotified(MainNotify code, int value);

protected:
    virtual void Layout() { }
    virtual void DrawBackground(QPainter &) { }
    // Takes out of region the areas that child windows draw themselves.
    virtual void ExcludeFromPaint(QRegion &) { }

    void PostMainNotify(MainNotify code, int value);

    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
