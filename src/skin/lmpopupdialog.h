#pragma once

#include "skin/pictures.h"
#include "support/mainnotify.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>

class CFrameDragger;
class CObImgButton;

// A floating dialog with a drawn frame: a dark title strip at the top (pressing there moves the
// window), a close button at its right, and the panel colour inside. A background picture, when
// set, replaces the frame and the panel; an overlay picture and the title are drawn over either.
class CLmPopupDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLmPopupDialog)

public:
    static constexpr int kCloseButtonId = 4096;
    static constexpr int kTitleStripHeight = 24;
    static constexpr int kCloseButtonMargin = 7; // from the right edge
    static inline const QColor kPanelColour {244, 245, 246};

    explicit CLmPopupDialog(QWidget *parent = nullptr);

    void SetTitle(const QString &title);
    QString GetTitle() const { return m_title; }
    // Pictures drawn at (0, 0) at their own size; false when the picture cannot be loaded.
    bool SetBackground(PictureId id);
    void SetBackground(const QPixmap &picture);
    bool SetOverlay(PictureId id);
    void SetOverlay(const QPixmap &picture);
    // Makes the window the size of its background picture.
    void SizeToBackground();
    CObImgButton *GetCloseButton() const { return m_closeButton; }

signals:
    // A request to the main window, delivered on a later turn of the event loop.
    void MainNotified(MainNotify code, int value);

protected:
    // Places the close button; derived dialogs add their own controls.
    virtual void Layout();
    // Draws the frame or the background picture, then the overlay and the title.
    virtual void DrawBackground(QPainter &painter);
    // Takes out of region the areas that child windows draw themselves.
    virtual void ExcludeFromPaint(QRegion &region);

    void PostMainNotify(MainNotify code, int value = 0);
    // Rows at the top that move the window (the title strip by default).
    void SetCaptionHeight(int height);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_title;
    QPixmap m_background;
    QPixmap m_overlay;
    CObImgButton *m_closeButton;
    CFrameDragger *m_dragger;
};
