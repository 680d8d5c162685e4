// Threads on POSIX threads.
//
// The thread function's type is not a POSIX start routine, so every thread
// starts in StartThread, which frees the start block and returns the
// function's exit code as its result.
#include "net/Thread.h"

#include <pthread.h>
#include <sched.h>

#include <cerrno>
#include <ctime>
#include <new>

namespace {

// Carries a function and its argument into a new thread through a heap block, since pthread_create
// passes a single pointer. ThreadCreate owns the block until the thread exists; from then on
// StartThread does, copying it and freeing it before the call. The exit code travels as a
// pointer-sized integer to ThreadJoin, which narrows it back to 32 bits.
struct ThreadStart {
    ThreadFunction function;
    void* argument;
};

void* StartThread(void* block) {
    const ThreadStart start = *static_cast<ThreadStart*>(block);
    delete static_cast<ThreadStart*>(block);
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(start.function(start.argument)));
}

}  // namespace

ThreadHandle ThreadCreate(ThreadFunction function, void* argument, bool joinable) {
    ThreadStart* start = new (std::nothrow) ThreadStart{function, argument};
    if (start == nullptr) return -1;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        delete start;
        return -1;
    }
    pthread_t thread;
    // The thread is made only if the detach state was accepted; && stops at the first failure.
    const bool created = pthread_attr_setdetachstate(&attributes, joinable ? PTHREAD_CREATE_JOINABLE
                                                                           : PTHREAD_CREATE_DETACHED) == 0 &&
                         pthread_create(&thread, &attributes, StartThread, start) == 0;
    pthread_attr_destroy(&attributes);
    if (!created) {
        // No thread was started, so StartThread will not free the block.
        delete start;
        return -1;
    }
    // A detached thread cannot be joined, so its creator gets 0, which only says that it started;
    // -1 is failure.
    return joinable ? static_cast<ThreadHandle>(thread) : 0;
}

// Returns pthread_join's code, 0 on success; exitCode may be null and is written only on success.
int ThreadJoin(ThreadHandle thread, std::int32_t* exitCode) {
    void* result = nullptr;
    const int status = pthread_join(static_cast<pthread_t>(thread), &result);
    if (status == 0 && exitCode != nullptr) {
        *exitCode = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(result));
    }
    return status;
}

void ThreadYield() { sched_yield(); }

void ThreadSleep(std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    // 1500 ms becomes 1 s and 500000000 ns.
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // When a signal interrupts the sleep, nanosleep stores the time still left in remaining, so
    // the next round sleeps just that rest.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}
