// The thread and mutex layer against the system's own error numbers.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "net/Mutex.h"
#include "net/Thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs body on a thread of the layer and waits for it.
template <typename Body>
std::int32_t OnOtherThread(Body body) {
    // The layer takes a plain function and a pointer, so Run turns the pointer back into the
    // callable. The address of body stays valid because the join comes before the return.
    struct Call {
        static std::int32_t Run(void* argument) { return (*static_cast<Body*>(argument))(); }
    };
    const ThreadHandle thread = ThreadCreate(Call::Run, &body, true);
    EXPECT_NE(thread, -1);
    // No body in these tests returns -99, so a join that wrote no exit code would show.
    std::int32_t code = -99;
    EXPECT_EQ(ThreadJoin(thread, &code), 0);
    return code;
}

TEST(Mutex, ASecondLockBySameThreadIsRefusedAndHoldsItOnce) {
    Mutex* mutex = nullptr;
    ASSERT_EQ(MutexCreate(&mutex), 0);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(MutexLock(&mutex), 0);
    // The mutex is not recursive: the owner's second lock returns EDEADLK at once instead of
    // waiting for itself forever.
    EXPECT_EQ(MutexLock(&mutex), EDEADLK);
    EXPECT_EQ(MutexUnlock(&mutex), 0);
    // One unlock was enough, so the refused lock added nothing to be undone, and the thread is no
    // longer the owner.
    EXPECT_EQ(MutexUnlock(&mutex), EPERM);
    // Released once means free: another thread takes it at once.
    EXPECT_EQ(OnOtherThread([&] { return MutexLock(&mutex) + MutexUnlock(&mutex); }), 0);
    EXPECT_EQ(MutexDestroy(&mutex), 0);
    // Destroying also clears the caller's pointer, which lets later calls through it be refused
    // with EINVAL.
    EXPECT_EQ(mutex, nullptr);
}

TEST(Mutex, AnotherThreadCannotUnlockItAndWaitsForIt) {
    Mutex* mutex = nullptr;
    ASSERT_EQ(MutexCreate(&mutex), 0);
    ASSERT_EQ(MutexLock(&mutex), 0);
    // The refused unlock must leave the mutex held, which the waiting thread below depends on.
    EXPECT_EQ(OnOtherThread([&] { return MutexUnlock(&mutex); }), EPERM);

    std::atomic<bool> taken{false};
    auto waiter = [&] {
        const int locked = MutexLock(&mutex);
        // The flag is set only once the lock is held, so it tells the main thread whether the wait
        // is over.
        taken = true;
        return locked + MutexUnlock(&mutex);
    };
    struct Call {
        static std::int32_t Run(void* argument) { return (*static_cast<decltype(waiter)*>(argument))(); }
    };
    const ThreadHandle thread = ThreadCreate(Call::Run, &waiter, true);
    ASSERT_NE(thread, -1);
    // The pause gives the waiter time to reach its lock. A lock that failed to wait would have set
    // the flag by then.
    ThreadSleep(100);
    EXPECT_FALSE(taken) << "the mutex was still held";
    EXPECT_EQ(MutexUnlock(&mutex), 0);
    std::int32_t code = -1;
    EXPECT_EQ(ThreadJoin(thread, &code), 0);
    EXPECT_TRUE(taken);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(MutexDestroy(&mutex), 0);
}

TEST(Mutex, NullAddressesAndNullMutexesAreRefused) {
    Mutex* none = nullptr;
    // Two kinds of null are tried: no address at all, and the address of a pointer that is null.
    // The cast gives both entries of the list the same type.
    for (Mutex** slot : {static_cast<Mutex**>(nullptr), &none}) {
        EXPECT_EQ(MutexLock(slot), EINVAL);
        EXPECT_EQ(MutexUnlock(slot), EINVAL);
        EXPECT_EQ(MutexDestroy(slot), EINVAL);
    }
    EXPECT_EQ(MutexCreate(nullptr), EINVAL);
    Mutex* mutex = nullptr;
    ASSERT_EQ(MutexCreate(&mutex), 0);
    EXPECT_EQ(MutexDestroy(&mutex), 0);
    EXPECT_EQ(MutexDestroy(&mutex), EINVAL);
    EXPECT_EQ(MutexLock(&mutex), EINVAL);
}

TEST(Mutex, KeepsCountsRightUnderContention) {
    Mutex* mutex = nullptr;
    ASSERT_EQ(MutexCreate(&mutex), 0);
    struct Shared {
        Mutex** mutex;
        long count;
    } shared{&mutex, 0};
    // A lambda that captures nothing converts to the plain function the layer expects, so the
    // shared data has to come in through the argument.
    auto add = [](void* argument) -> std::int32_t {
        Shared& s = *static_cast<Shared*>(argument);
        for (int i = 0; i < 20000; ++i) {
            if (MutexLock(s.mutex) != 0) return 1;
            // Reading and writing are separate steps, with a yield between them on every 1000th
            // round. Without mutual exclusion another thread could count in between, and its step
            // would be lost.
            const long seen = s.count;
            if (i % 1000 == 0) ThreadYield();
            s.count = seen + 1;
            if (MutexUnlock(s.mutex) != 0) return 1;
        }
        return 0;
    };
    ThreadHandle threads[4];
    for (ThreadHandle& thread : threads) thread = ThreadCreate(add, &shared, true);
    for (ThreadHandle thread : threads) {
        std::int32_t code = -1;
        ASSERT_EQ(ThreadJoin(thread, &code), 0);
        EXPECT_EQ(code, 0);
    }
    // Four threads with 20000 rounds each must give exactly 80000.
    EXPECT_EQ(shared.count, 4 * 20000);
    EXPECT_EQ(MutexDestroy(&mutex), 0);
}

TEST(Thread, JoinableThreadsGiveTheirExitCode) {
    int argument = 41;
    const ThreadHandle thread =
        ThreadCreate([](void* a) -> std::int32_t { return *static_cast<int*>(a) + 1; }, &argument, true);
    ASSERT_NE(thread, -1);
    // 0 is the result for a detached thread and -1 that of a failure, so a joinable handle must be
    // neither.
    ASSERT_NE(thread, 0);
    std::int32_t code = 0;
    EXPECT_EQ(ThreadJoin(thread, &code), 0);
    EXPECT_EQ(code, 42);
}

TEST(Thread, JoinWithoutExitCodeStillWaits) {
    // A lambda without captures can reach the flag only if it is static. A static keeps its value
    // when the test is repeated, hence the reset below.
    static std::atomic<bool> finished;
    finished = false;
    const ThreadHandle thread = ThreadCreate(
        [](void*) -> std::int32_t {
            ThreadSleep(100);
            finished = true;
            return 7;
        },
        nullptr, true);
    ASSERT_NE(thread, -1);
    // The exit code may be left out, but the wait may not: the thread sleeps 100 ms first, so a
    // join that returned early would find the flag still false.
    EXPECT_EQ(ThreadJoin(thread, nullptr), 0);
    EXPECT_TRUE(finished);
}

TEST(Thread, DetachedThreadsRunAndGiveNoHandle) {
    // Nothing joins this thread, so it may outlive the test body; a static counter is still there
    // for it then.
    static std::atomic<int> ran;
    ran = 0;
    EXPECT_EQ(ThreadCreate([](void*) -> std::int32_t { return ++ran; }, nullptr, false), 0);
    // Without a handle to join, the test can only poll, and the limit keeps it from hanging if the
    // thread never runs.
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
    while (ran == 0 && Clock::now() < limit) ThreadSleep(1);
    EXPECT_EQ(ran, 1);
}

TEST(Thread, SleepLastsAtLeastItsMilliseconds) {
    // 1500 ms also covers a sleep of more than a full second with a remainder.
    for (int milliseconds : {20, 1500}) {
        const Clock::time_point start = Clock::now();
        ThreadSleep(milliseconds);
        // The cast drops fractions, so a sleep of 19.9 ms counts as 19 and fails.
        const auto slept =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_GE(slept, milliseconds);
        // Not seconds, nor a sleep that never ends.
        EXPECT_LT(slept, milliseconds + 1000);
    }
    const Clock::time_point start = Clock::now();
    // A negative time returns at once and must not turn into a huge unsigned wait.
    ThreadSleep(-5);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
}

}  // namespace
