#pragma once

#include "thumbs/ordersheetlayout.h"

#include <QImage>
#include <QWidget>

#include <optional>

// The order sheet's preview: one photograph large on a black-bordered panel, its number below,
// and two arrows over the picture that ask for the previous or the next photograph.
class COrderPreviewPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COrderPreviewPanel)

public:
    explicit COrderPreviewPanel(QWidget *parent = nullptr);

    // index -1 shows nothing; a null picture shows the number alone, without arrows.
    void SetPreview(int index, const QImage &picture);
    int GetIndex() const { return m_index; }
    bool HasPicture() const { return !m_picture.isNull(); }
    QRect GetArrowRect(OrderSheetLayout::Arrow which) const;

signals:
    // An arrow was pressed and released over itself.
    void ArrowClicked(OrderSheetLayout::Arrow which);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::optional<OrderSheetLayout::Arrow> ArrowAt(QPoint point) const;

    QImage m_previous;
    QImage m_next;
    QImage m_picture;
    int m_index = -1;
    std::optional<OrderSheetLayout::Arrow> m_pressedArrow;
};
