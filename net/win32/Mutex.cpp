// The error-checking mutex on a critical section and the id of its owner.
//
// A critical section lets its owner enter again; the owner field is what
// makes the mutex refuse a second lock by the same thread. Only the owner
// writes the field, so MutexUnlock may read it without entering: only the
// owner can find its own id there.
#include "net/Mutex.h"

#include <windows.h>

#include <atomic>
#include <new>

struct Mutex {
    CRITICAL_SECTION section;
    std::atomic<DWORD> owner{0};  // 0 while nobody holds the mutex
};

namespace {
constexpr int kNotOwner = 1;
constexpr int kNoMemory = 12;
constexpr int kInvalid = 22;
constexpr int kDeadlock = 36;
}  // namespace

int MutexCreate(Mutex** mutex) {
    if (mutex == nullptr) return kInvalid;
    Mutex* record = new (std::nothrow) Mutex;
    if (record == nullptr) return kNoMemory;
    InitializeCriticalSection(&record->section);
    *mutex = record;
    return 0;
}

int MutexLock(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return kInvalid;
    Mutex& m = **mutex;
    const DWORD caller = GetCurrentThreadId();
    EnterCriticalSection(&m.section);
    if (m.owner.load(std::memory_order_relaxed) == caller) {
        LeaveCriticalSection(&m.section);
        return kDeadlock;
    }
    m.owner.store(caller, std::memory_order_relaxed);
    return 0;
}

int MutexUnlock(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return kInvalid;
    Mutex& m = **mutex;
    const DWORD owner = m.owner.load(std::memory_order_relaxed);
    if (owner == 0 || owner != GetCurrentThreadId()) return kNotOwner;
    m.owner.store(0, std::memory_order_relaxed);
    LeaveCriticalSection(&m.section);
    return 0;
}

int MutexDestroy(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return kInvalid;
    DeleteCriticalSection(&(*mutex)->section);
    delete *mutex;
    *mutex = nullptr;
    return 0;
}
