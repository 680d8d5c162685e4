// The error-checking mutex: a plain mutex that records its owner thread.
#include "net/Mutex.h"

#include <atomic>
#include <mutex>
#include <new>
#include <thread>

// Locking and unlocking first compare the stored owner with the calling thread, so relocking and
// unlocking by a thread that is not the owner come back as results instead of undefined behaviour.
struct Mutex {
    std::mutex lock;
    // Atomic, because threads read it without holding the lock.
    std::atomic<std::thread::id> owner{};
};

namespace {
constexpr int kInvalid = 22;
constexpr int kNoMemory = 12;
constexpr int kDeadlock = 36;
constexpr int kNotOwner = 1;
}  // namespace

int MutexCreate(Mutex** mutex) {
    if (mutex == nullptr) return kInvalid;
    *mutex = new (std::nothrow) Mutex;
    return *mutex != nullptr ? 0 : kNoMemory;
}

int MutexLock(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return kInvalid;
    Mutex& m = **mutex;
    if (m.owner.load() == std::this_thread::get_id()) return kDeadlock;
    m.lock.lock();
    m.owner.store(std::this_thread::get_id());
    return 0;
}

int MutexUnlock(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return kInvalid;
    Mutex& m = **mutex;
    if (m.owner.load() != std::this_thread::get_id()) return kNotOwner;
    // Cleared before the unlock: afterwards the next holder could already have stored its own id,
    // which this store would wipe out.
    m.owner.store(std::thread::id{});
    m.lock.unlock();
    return 0;
}

int MutexDestroy(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return kInvalid;
    delete *mutex;
    *mutex = nullptr;
    return 0;
}
