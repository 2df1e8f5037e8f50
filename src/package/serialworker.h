#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Runs tasks one after another, in the order they were posted, on a thread of its own. A task
// reports failure by returning false; the tasks posted after a failure are dropped.
class CSerialWorker final
{
public:
    using Task = std::function<bool()>;
    using Ticket = quint64;

    CSerialWorker();
    // Runs or drops what is still queued, then ends the thread.
    ~CSerialWorker();
    CSerialWorker(const CSerialWorker &) = delete;
    CSerialWorker &operator=(const CSerialWorker &) = delete;

    // The ticket of a task counts from 1; 0 stands for "no task".
    Ticket Post(Task task);
    // Returns once the task of that ticket and every task before it have run or were dropped.
    void WaitFor(Ticket ticket);
    void WaitAll();
    bool Failed();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Task> m_queue;
    Ticket m_posted = 0;
    Ticket m_finished = 0;
    bool m_failed = false;
    bool m_stopping = false;
    std::thread m_thread; // started last, once everything it uses exists
};
