// Threads for the network session: start, join, yield and sleep.
#pragma once

#include <cstdint>

// A thread's function: its one argument in, its exit code out.
using ThreadFunction = std::int32_t (*)(void* argument);

// The platform's thread handle (Windows) or thread id (POSIX threads).
using ThreadHandle = std::intptr_t;

// Starts function(argument) on a new thread. Joinable: the thread's handle,
// which ThreadJoin releases. Not joinable: the thread is detached and the
// result is 0. -1 when the thread cannot be started.
ThreadHandle ThreadCreate(ThreadFunction function, void* argument, bool joinable);
// Waits for the thread's end, stores its exit code when exitCode is not null
// and releases the handle. 0 on success, else an error number.
int ThreadJoin(ThreadHandle thread, std::int32_t* exitCode);
// Gives up the rest of the calling thread's time slice.
void ThreadYield();
// Suspends the calling thread for the given milliseconds (none for 0 or less).
void ThreadSleep(std::int32_t milliseconds);
