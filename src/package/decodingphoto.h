#pragma once

#include <QImage>

#include <condition_variable>
#include <mutex>
#include <optional>

// A photograph while one thread decodes it and others read it: the readers start on the rows
// already decoded instead of waiting for the whole photograph. The decoder reports each band of
// rows and the end; a reader either follows the rows as they come or waits for the end.
class CDecodingPhoto final
{
public:
    // The decoder's side: rows 0 … end - 1 of picture are decoded (the same picture every time,
    // its size and details set before its first rows).
    void RowsDone(const QImage &picture, int end);
    // The decode ended with photo, or failed. A photograph decoded another way than the rows
    // reported (the decoder gave up on them) is not the streamed picture.
    void Done(const std::optional<QImage> &photo);
    // Forgets the last photograph, so the memory it was decoded into can be decoded into again.
    void Clear();

    // The readers' side. The picture whose rows are coming, once its first rows are in; null when
    // the decode ended without reporting rows.
    const QImage *Streamed();
    // Waits until the streamed picture's rows above end are in (all of them: until the decode has
    // ended well); false when they never will be.
    bool WaitForRows(int end);
    // Waits for the end of the decode: the photograph, or null when it could not be decoded.
    const QImage *Whole();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QImage m_streamed;
    int m_rows = 0;
    bool m_done = false;
    bool m_streamedWhole = false; // the decode ended with every row of the streamed picture
    std::optional<QImage> m_other; // decoded another way
};
