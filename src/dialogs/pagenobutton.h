#pragma once

#include <QColor>
#include <QPushButton>

// A flat button that shows one page number of the product list; the current page's button is
// drawn in blue with a blue frame, as is a button being pressed.
class CPageNoButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPageNoButton)

public:
    static inline const QColor kFaceColour {244, 244, 246};
    static inline const QColor kCurrentColour {0, 0, 255};
    static inline const QColor kTextColour {0, 0, 0};

    explicit CPageNoButton(QWidget *parent = nullptr);

    void SetPageNo(int page);
    int GetPageNo() const { return m_pageNo; }
    void SetCurrent(bool current);
    bool IsCurrent() const { return m_current; }
    // Whether painting shows the button highlighted now.
    bool IsHighlighted() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pageNo = 0;
    bool m_current = false;
};
