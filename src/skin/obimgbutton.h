#pragma once

#include "skin/pictures.h"

#include <QAbstractButton>
#include <QPixmap>

#include <array>
#include <span>

// A button drawn from one picture cut into four strips of equal height, top to bottom: normal,
// hover, checked/pressed, disabled. The button takes the size of one strip. Its owner sets the
// checked look; a group of buttons acts as radio buttons when the owner checks one and unchecks
// the others. Clicks arrive as clicked(), only for a release over the button.
class CObImgButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CObImgButton)

public:
    enum class State
    {
        Normal = 0,
        Hover = 1,
        Disabled = 2,
        Pressed = 3,
    };
    enum class Strip
    {
        Normal,
        Hover,
        CheckedOrPressed,
        Disabled,
    };

    explicit CObImgButton(QWidget *parent = nullptr, int id = 0);

    // Loads the picture, cuts the strips, moves the button to (x, y) and sizes it to one strip;
    // false (and nothing changed) when the picture cannot be loaded.
    bool SetImage(PictureId id, int x, int y);
    bool SetImage(const QImage &picture, int x, int y);
    void SetCheck(bool checked);
    bool GetCheck() const { return m_checked; }
    State GetState() const;
    int GetId() const { return m_id; }
    // The button with that id among a window's buttons (empty places skipped), or nullptr.
    static CObImgButton *Find(std::span<CObImgButton *const> buttons, int id);
    // The strip that painting shows now.
    Strip GetShownStrip() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void SetHovering(bool hovering);

    int m_id;
    std::array<QPixmap, 4> m_strips;
    QSize m_stripSize;
    bool m_checked = false;
    bool m_hovering = false;
};
