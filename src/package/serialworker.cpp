/*
 * Callers and the worker thread meet over one mutex, one condition variable and two counters. Post
 * raises m_posted and returns it as the ticket; run raises m_finished once per task in queue
 * order, so a wait only compares numbers.
 */
#include "serialworker.h"

CSerialWorker::CSerialWorker()
    : m_thread([this] { run(); })
{ }

CSerialWorker::~CSerialWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

CSerialWorker::Ticket CSerialWorker::Post(Task task)
{
    Ticket ticket = 0;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
        ticket = ++m_posted;
    }
    m_changed.notify_all();
    return ticket;
}

void CSerialWorker::WaitFor(Ticket ticket)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_finished >= ticket; });
}

void CSerialWorker::WaitAll()
{
    std::unique_lock lock(m_mutex);
    // m_posted is read again at each wake, so tasks posted meanwhile are waited for too; a task
    // calling this would wait for itself forever.
    m_changed.wait(lock, [&] { return m_finished == m_posted; });
}

bool CSerialWorker::Failed()
{
    std::lock_guard lock(m_mutex);
    return m_failed;
}

void CSerialWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopping, and nothing is left
        Task task = std::move(m_queue.front());
        m_queue.pop_front();
        const bool skip = m_failed;
        // Unlocked while the task runs, so Post need not wait for it.
        lock.unlock();
        const bool succeeded = skip || task();
        task = nullptr; // whatever the task holds is released before it counts as finished
        lock.lock();
        // Stays set: later tasks are skipped but still counted, so their waiters wake.
        m_failed = m_failed || !succeeded;
        ++m_finished;
        m_changed.notify_all();
    }
}
