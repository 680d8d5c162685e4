// Threads on Win32 threads.
#include "net/Thread.h"

#include <windows.h>

#include <new>

namespace {

// Starts, joins and pauses threads, handing the function and its argument over in a heap block.
// ThreadCreate owns that block until CreateThread succeeds; afterwards ThreadTrampoline copies and
// frees it. A joinable thread's HANDLE goes to the caller as an integer and stays open until
// ThreadJoin closes it.
constexpr DWORD kNoMemory = 12;

// The function and argument that ThreadCreate hands to the new thread.
struct ThreadStart {
    ThreadFunction function;
    void* argument;
};

// The start routine of every thread: frees the block before calling.
DWORD WINAPI ThreadTrampoline(LPVOID block) {
    const ThreadStart start = *static_cast<ThreadStart*>(block);
    delete static_cast<ThreadStart*>(block);
    return static_cast<DWORD>(start.function(start.argument));
}

}  // namespace

ThreadHandle ThreadCreate(ThreadFunction function, void* argument, bool joinable) {
    ThreadStart* start = new (std::nothrow) ThreadStart{function, argument};
    if (start == nullptr) {
        // new does not set the Win32 last error, so it is set here, as CreateThread does for its
        // own failures.
        SetLastError(kNoMemory);
        return -1;
    }
    HANDLE thread = CreateThread(nullptr, 0, ThreadTrampoline, start, 0, nullptr);
    if (thread == nullptr) {
        delete start;
        return -1;
    }
    if (joinable) return reinterpret_cast<ThreadHandle>(thread);
    // Closing the handle does not stop the thread; it only gives up the means to join it.
    CloseHandle(thread);
    return 0;
}

int ThreadJoin(ThreadHandle thread, std::int32_t* exitCode) {
    HANDLE handle = reinterpret_cast<HANDLE>(thread);
    if (WaitForSingleObject(handle, INFINITE) == WAIT_FAILED) return 22;
    DWORD code = 0;
    // The wait is over, so this is the thread's final exit code.
    if (exitCode != nullptr && GetExitCodeThread(handle, &code)) *exitCode = static_cast<std::int32_t>(code);
    // The handle is invalid from here on, so a thread can be joined only once.
    CloseHandle(handle);
    return 0;
}

void ThreadYield() { Sleep(0); }

void ThreadSleep(std::int32_t milliseconds) {
    // A negative value would turn into a huge DWORD: -1 becomes 4294967295, which is INFINITE.
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}
