#include "decodingphoto.h"

void CDecodingPhoto::RowsDone(const QImage &picture, int end)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_streamed.isNull())
            m_streamed = picture; // shares the decoder's memory: the rows appear in it as they come
        m_rows = end;
    }
    m_changed.notify_all();
}

void CDecodingPhoto::Done(const std::optional<QImage> &photo)
{
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
        m_streamedWhole = photo && !m_streamed.isNull() && photo->constBits() == m_streamed.constBits()
            && m_rows == m_streamed.height();
        if (photo && !m_streamedWhole)
            m_other = *photo;
    }
    m_changed.notify_all();
}

void CDecodingPhoto::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_streamed = QImage();
    m_rows = 0;
    m_done = false;
    m_streamedWhole = false;
    m_other.reset();
}

const QImage *CDecodingPhoto::Streamed()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_done || !m_streamed.isNull(); });
    return m_streamed.isNull() ? nullptr : &m_streamed;
}

bool CDecodingPhoto::WaitForRows(int end)
{
    std::unique_lock lock(m_mutex);
    // The last rows are only given once the decode has ended well: a decode that fails at its
    // very end leaves nothing behind that reads as a whole photograph.
    m_changed.wait(lock, [&] { return m_done || (m_rows >= end && end < m_streamed.height()); });
    return !m_done || m_streamedWhole;
}

const QImage *CDecodingPhoto::Whole()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_done; });
    if (m_streamedWhole)
        return &m_streamed;
    return m_other ? &*m_other : nullptr;
}
