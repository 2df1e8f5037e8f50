#pragma once

#include "support/mainnotify.h"

#include <QDialog>

class CFrameDragger;

// A plain floating panel drawn entirely by the derived class, without a system frame.
class CLmDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLmDialog)

public:
    explicit CLmDialog(QWidget *parent = nullptr);

signals:
    // A request to the main window, delivered on a later turn of the event loop.
    void MainNotified(MainNotify code, int value);

protected:
    virtual void Layout() { }
    virtual void DrawBackground(QPainter &) { }

    void PostMainNotify(MainNotify code, int value = 0);
    // Rows at the top that move the window; none by default.
    void SetCaptionHeight(int height);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CFrameDragger *m_dragger;
};
