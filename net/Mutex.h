// The error-checking mutex that guards the network session.
//
// Each function takes the address of the Mutex pointer. Results: 0 success,
// 22 a null address or mutex, 12 out of memory, EDEADLK (36 on Windows, the
// system's own value elsewhere) locking a mutex the calling thread holds
// already (it is not locked twice), 1 unlocking a mutex the calling thread
// does not hold (nothing changes).
#pragma once

struct Mutex;

// Stores a new mutex in the slot; on failure the slot is left unchanged.
int MutexCreate(Mutex** mutex);
int MutexLock(Mutex** mutex);
int MutexUnlock(Mutex** mutex);
// Frees the mutex and sets the pointer to null.
int MutexDestroy(Mutex** mutex);
