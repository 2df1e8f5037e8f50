#include "updatelock.h"

#include "programfiles.h"

#include <QLockFile>

CUpdateLock::CUpdateLock(const QString &programFolder)
    : m_lock(std::make_unique<QLockFile>(programFolder + QLatin1Char('/') + QLatin1String(ProgramFiles::kUpdateLock)))
{
    // Stale only once its holder is gone, never for its age: a download may take long.
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
}

CUpdateLock::~CUpdateLock() = default;

bool CUpdateLock::IsHeld() const
{
    return m_lock->isLocked();
}

bool CUpdateLock::IsHeldElsewhere() const
{
    return !IsHeld() && m_lock->error() == QLockFile::LockFailedError;
}
