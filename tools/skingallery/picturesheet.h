#pragma once

#include <QWidget>

// Every picture of the program on one sheet, each on a checkerboard (so transparent parts show)
// with its kind, number and size underneath.
class PictureSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureSheet)

public:
    explicit PictureSheet(int width, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Cell
    {
        QRect box;
        QImage picture;
        QString caption;
    };
    void layOut(int width);

    std::vector<Cell> m_cells;
};
