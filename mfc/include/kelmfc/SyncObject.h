// Synchronisation objects: a critical section, kernel events, mutexes and
// semaphores, and CSingleLock to hold one for a scope.
#pragma once
#include "Object.h"

// Puts kernel events, mutexes, semaphores and a critical section behind one Lock and Unlock pair.
// The base owns the kernel handle, waits on it and closes it; derived constructors create it, and
// each derived class defines what Unlock means. CSingleLock works through the base pointer, so it
// can hold any of them for a scope.
class CSyncObject : public CObject {
public:
    explicit CSyncObject(LPCTSTR) {}
    ~CSyncObject() override
    {
        if (m_hObject != nullptr) ::CloseHandle(m_hObject);
    }
    operator HANDLE() const { return m_hObject; }
    virtual BOOL Lock(DWORD dwTimeout = INFINITE)
    {
        const DWORD rc = ::WaitForSingleObject(m_hObject, dwTimeout);
        // An abandoned mutex counts as locked: this thread now owns it, but the last owner ended
        // without releasing it, so the data it guards may be half changed. A timeout gives FALSE.
        return rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED;
    }
    virtual BOOL Unlock() = 0;

    HANDLE m_hObject = nullptr;
};

// Leaves m_hObject null, so Lock must be overridden and the base destructor has nothing to close.
class CCriticalSection : public CSyncObject {
public:
    CCriticalSection() : CSyncObject(nullptr) { ::InitializeCriticalSection(&m_Sect); }
    ~CCriticalSection() override { ::DeleteCriticalSection(&m_Sect); }
    operator CRITICAL_SECTION*() { return &m_Sect; }
    // The timeout is ignored: the call blocks until the section is free. The owning thread may
    // enter again, with one Unlock for each Lock.
    BOOL Lock(DWORD = INFINITE) override
    {
        ::EnterCriticalSection(&m_Sect);
        return TRUE;
    }
    BOOL Unlock() override
    {
        ::LeaveCriticalSection(&m_Sect);
        return TRUE;
    }

    CRITICAL_SECTION m_Sect;
};

class CEvent : public CSyncObject {
public:
    // bInitiallyOwn is passed as the initial state, so TRUE creates the event already signalled.
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr)
        : CSyncObject(lpszName)
    {
        m_hObject = ::CreateEventA(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName);
    }
    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    // Does nothing, so a CSingleLock going out of scope does not signal the event; that takes
    // SetEvent.
    BOOL Unlock() override { return TRUE; }
};

class CMutex : public CSyncObject {
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = nullptr, LPSECURITY_ATTRIBUTES lpsa = nullptr)
        : CSyncObject(lpszName)
    {
        m_hObject = ::CreateMutexA(lpsa, bInitiallyOwn, lpszName);
    }
    // Succeeds only on the thread that owns the mutex.
    BOOL Unlock() override { return ::ReleaseMutex(m_hObject); }
};

class CSemaphore : public CSyncObject {
public:
    explicit CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCTSTR pstrName = nullptr,
                        LPSECURITY_ATTRIBUTES lpsaAttributes = nullptr)
        : CSyncObject(pstrName)
    {
        m_hObject = ::CreateSemaphoreA(lpsaAttributes, lInitialCount, lMaxCount, pstrName);
    }
    // Gives back one count, and fails if that would exceed lMaxCount.
    BOOL Unlock() override { return ::ReleaseSemaphore(m_hObject, 1, nullptr); }
};

// Holds one synchronisation object; unlocks it when it goes out of scope.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE) : m_pObject(pObject)
    {
        if (bInitialLock) Lock();
    }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock() { Unlock(); }
    BOOL Lock(DWORD dwTimeOut = INFINITE)
    {
        // Once held, a further Lock returns at once without waiting, so a single Unlock is enough.
        if (!m_bAcquired) m_bAcquired = m_pObject->Lock(dwTimeOut);
        return m_bAcquired;
    }
    BOOL Unlock()
    {
        // If the object refuses to unlock, the flag stays set and FALSE is returned.
        if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
        return !m_bAcquired;
    }
    BOOL IsLocked() const { return m_bAcquired; }

private:
    // Not owned: the object must outlive this lock, whose destructor may still call it.
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};
