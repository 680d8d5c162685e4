// The error-checking mutex on a POSIX error-checking mutex.
#include "net/Mutex.h"

#include <pthread.h>

#include <cerrno>
#include <new>

// Works through a heap record that MutexCreate makes and MutexDestroy frees, clearing the caller's
// pointer. The error-checking type makes a second lock by the owner return EDEADLK, where a normal
// mutex would hang, and an unlock by another thread return EPERM. Results are errno codes, with 0
// for success.
struct Mutex {
    pthread_mutex_t lock;
};

int MutexCreate(Mutex** mutex) {
    if (mutex == nullptr) return EINVAL;
    Mutex* record = new (std::nothrow) Mutex;
    if (record == nullptr) return ENOMEM;
    pthread_mutexattr_t attributes;
    int result = pthread_mutexattr_init(&attributes);
    if (result == 0) {
        result = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
        if (result == 0) result = pthread_mutex_init(&record->lock, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }
    // The caller's pointer is written only on success, so a failure frees the record and leaves
    // that pointer as it was.
    if (result != 0) {
        delete record;
        return result;
    }
    *mutex = record;
    return 0;
}

int MutexLock(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return EINVAL;
    return pthread_mutex_lock(&(*mutex)->lock);
}

int MutexUnlock(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return EINVAL;
    return pthread_mutex_unlock(&(*mutex)->lock);
}

int MutexDestroy(Mutex** mutex) {
    if (mutex == nullptr || *mutex == nullptr) return EINVAL;
    const int result = pthread_mutex_destroy(&(*mutex)->lock);
    delete *mutex;
    *mutex = nullptr;
    return result;
}
