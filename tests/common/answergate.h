#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Holds a test server's answer back until the test releases it (or a generous limit passes), to
// catch a client while it waits for an answer.
class AnswerGate final
{
public:
    static constexpr std::chrono::seconds kLimit {20};

    // Called by the server's handler; true when released, false when the limit passed first.
    bool Hold()
    {
        std::unique_lock lock(m_mutex);
        m_holding = true;
        const bool released = m_released.wait_for(lock, kLimit, [this] { return m_open; });
        m_holding = false;
        return released;
    }

    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_released.notify_all();
    }

    // A request is being held now.
    bool IsHolding() const
    {
        std::lock_guard lock(m_mutex);
        return m_holding;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_open = false;
    bool m_holding = false;
};
