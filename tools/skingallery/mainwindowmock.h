#pragma once

#include <QWidget>

class CObImgButton;

// A still of the editor's main window assembled from the skin, for judging the look as a whole:
// the frame, the buttons at their places, the zoom slider, a thumbnail strip and a photograph.
class MainWindowMock final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindowMock)

public:
    explicit MainWindowMock(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceTopRow();
    void DrawStrip(QPainter &painter);
    void DrawCanvas(QPainter &painter);

    std::vector<CObImgButton *> m_topRow;
};
