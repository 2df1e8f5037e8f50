#pragma once

#include "thumbs/fileinfo.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

// The strip of small pictures of the open product's photographs, one cell per photograph in the
// product's order. Clicking a cell asks the owner to make that photograph current; the current one
// is framed in red, measured ones carry a badge. It keeps only its own small copies.
class CLmThumbnailCtrl final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLmThumbnailCtrl)

public:
    // The owner's image selection: true when the photograph at the index became current.
    using ImageSelector = std::function<bool(int index)>;

    explicit CLmThumbnailCtrl(QWidget *parent = nullptr);

    void SetImageSelector(ImageSelector selector) { m_selector = std::move(selector); }
    // Drawn over the cells of measured photographs, at its own size.
    void SetBadge(const QImage &badge);

    int GetCount() const { return int(m_entries.size()); }
    const CFileInfo &GetEntry(int index) const { return m_entries.at(size_t(index)); }
    int GetHighlighted() const { return m_highlighted; }
    // -1 frames nothing; an index outside the entries is refused.
    void SetHighlighted(int index);
    int GetScrollOffset() const { return m_scrollOffset; }

    // index may be the count (append). False, with nothing changed, for an index out of range or a
    // picture that gives no thumbnail. The highlight stays on its entry.
    bool InsertThumbnail(int index, const QImage &picture);
    // The highlight stays on its entry; removing the highlighted entry leaves none.
    bool RemoveThumbnail(int index);
    void RemoveAll();
    bool ReplaceThumbnail(int index, const QImage &picture);
    // Shows the badge from the next paint on.
    void SetMeasured(int index, bool measured = true);
    // One cell forward or back; nothing past the last entry or before the first.
    void ScrollCells(bool forward);
    bool CanScrollBack() const { return m_scrollOffset > 0; }
    bool CanScrollForward() const;
    // Asks the owner to make photograph 0 current and highlights it when it agrees.
    void SelectFirst();
    // New position i takes the entry that was at order[i]; the highlight moves with its entry.
    // Refused unless order is a permutation of the entries.
    bool ReorderEntries(const QList<int> &order);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool IsEntry(int index) const { return index >= 0 && index < GetCount(); }
    void PaintCell(QPainter &painter, int slot) const;

    std::vector<CFileInfo> m_entries;
    int m_scrollOffset = 0;
    int m_highlighted = -1;
    QImage m_badge;
    ImageSelector m_selector;
};
