#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <memory>
#include <utility>

// Keeps a pool's only worker busy until opened, as a long piece of work would: whatever the pool is
// given meanwhile waits, so a test sees its caller carry on while that work is still to be done,
// with no guess at how long the work takes.
class WorkerGate final
{
public:
    explicit WorkerGate(QThreadPool &pool)
    {
        pool.start([closed = m_closed] { closed->acquire(); });
    }
    ~WorkerGate() { Open(); }
    WorkerGate(const WorkerGate &) = delete;
    WorkerGate &operator=(const WorkerGate &) = delete;

    void Open()
    {
        if (!std::exchange(m_opened, true))
            m_closed->release();
    }

private:
    std::shared_ptr<QSemaphore> m_closed = std::make_shared<QSemaphore>();
    bool m_opened = false;
};
