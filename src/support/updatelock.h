#pragma once

#include <QString>

#include <memory>

class QLockFile;

// The program folder's update lock. Whoever changes the folder for an update holds it: the updater
// for its whole run, a starting editor while it settles what a killed update left. A lock whose
// holder died is taken over, so a killed updater never keeps the folder locked.
class CUpdateLock final
{
public:
    // Tries once, without waiting.
    explicit CUpdateLock(const QString &programFolder);
    ~CUpdateLock();
    CUpdateLock(const CUpdateLock &) = delete;
    CUpdateLock &operator=(const CUpdateLock &) = delete;

    bool IsHeld() const;
    // A running program holds it; false also when no lock can be made there (a read-only folder).
    bool IsHeldElsewhere() const;

private:
    std::unique_ptr<QLockFile> m_lock;
};
