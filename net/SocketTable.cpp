// The socket table: slots, the start count, the last error, and the TCP and
// UDP operations on slots.
//
// A new socket is made and set up outside the table's lock, then recorded in
// the lowest free slot under it: a failure on the way leaves every slot as it
// was, and the worker thread and the main thread never claim the same slot.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "net/NetErrorState.h"
#include "net/NetSockets.h"
#include "net/SocketSystem.h"

namespace {

struct SocketSlot {
    SystemSocket handle = kNoSocket;
    bool udp = false;
};

constexpr int kListenBacklog = 10;

SocketSlot g_slots[kSocketSlots];  // every slot free before the program runs
std::mutex g_tableLock;
int g_startCount = 0;
std::atomic<int> g_lastError{0};
std::atomic<const char*> g_lastErrorText{nullptr};

bool ValidSlot(std::int32_t slot) { return slot >= 0 && slot < kSocketSlots; }

// The lowest free slot; the caller holds the lock.
std::int32_t LowestFreeSlot() {
    for (std::int32_t slot = 0; slot < kSocketSlots; ++slot) {
        if (g_slots[slot].handle == kNoSocket) return slot;
    }
    return -1;
}

bool TableHasRoom() {
    std::lock_guard<std::mutex> guard(g_tableLock);
    if (LowestFreeSlot() >= 0) return true;
    SetNetError(kTableFullError);
    return false;
}

// Records the socket in the lowest free slot; a full table closes it.
std::int32_t Record(SystemSocket handle, bool udp) {
    std::int32_t slot;
    {
        std::lock_guard<std::mutex> guard(g_tableLock);
        slot = LowestFreeSlot();
        if (slot >= 0) g_slots[slot] = SocketSlot{handle, udp};
    }
    if (slot < 0) {
        SystemClose(handle);
        SetNetError(kTableFullError);
        return -1;
    }
    SystemSetBlocking(handle, false);
    ReadNetError();
    return slot;
}

// The slot's entry as it stands; a free copy for numbers outside the table.
SocketSlot ReadSlot(std::int32_t slot) {
    if (!ValidSlot(slot)) return SocketSlot{};
    std::lock_guard<std::mutex> guard(g_tableLock);
    return g_slots[slot];
}

// A UDP socket is closed (result 0); a TCP one loses its lingering and is
// shut down both ways first (result: the close's). The last error stays that
// of the call that failed before, say the reset that ended a transfer: the
// shutdown of such a connection fails as a matter of course, and only a
// failing close is reported in its place.
int CloseSlotSocket(const SocketSlot& closing) {
    if (closing.udp) {
        SystemClose(closing.handle);
        return 0;
    }
    SystemShutdown(closing.handle);
    const int result = SystemClose(closing.handle);
    if (result != 0) ReadNetError();
    return result;
}

void CloseEverySlot() {
    std::lock_guard<std::mutex> guard(g_tableLock);
    for (SocketSlot& slot : g_slots) {
        if (slot.handle == kNoSocket) continue;
        CloseSlotSocket(slot);
        slot = SocketSlot{};
    }
}

// Closes a socket that never reached the table, keeping the error that failed it.
std::int32_t Abandon(SystemSocket handle) {
    const int error = ReadNetError();
    SystemClose(handle);
    SetNetError(error);
    return -1;
}

}  // namespace

int ReadNetError() {
    const int error = SystemLastError();
    SetNetError(error);
    return error;
}

void SetNetError(int error) { SetNetErrorText(error, nullptr); }

void SetNetErrorText(int error, const char* text) {
    g_lastErrorText.store(text);
    g_lastError.store(error);
}

std::int32_t FindFreeSocketSlot() {
    std::lock_guard<std::mutex> guard(g_tableLock);
    const std::int32_t slot = LowestFreeSlot();
    if (slot < 0) SetNetError(kTableFullError);
    return slot;
}

bool NetStart() {
    std::lock_guard<std::mutex> guard(g_tableLock);
    if (g_startCount <= 0) {
        if (!SystemStartup()) {
            ReadNetError();
            return false;
        }
        g_startCount = 0;
        std::fill(std::begin(g_slots), std::end(g_slots), SocketSlot{});
    }
    ++g_startCount;
    return true;
}

int NetStop() {
    {
        std::lock_guard<std::mutex> guard(g_tableLock);
        if (--g_startCount > 0) return g_startCount;
        g_startCount = 0;
    }
    CloseEverySlot();
    SystemCleanup();
    return g_lastError.load();
}

int SetSocketBlocking(std::int32_t slot, int blocking) {
    const SocketSlot entry = ReadSlot(slot);
    if (entry.handle != kNoSocket) {
        SystemSetBlocking(entry.handle, blocking == 1);
        ReadNetError();
    }
    return g_lastError.load();
}

std::int32_t TcpListen(std::uint16_t port) {
    if (!TableHasRoom()) return -1;
    const SystemSocket handle = SystemOpenSocket(false);
    if (handle == kNoSocket) {
        ReadNetError();
        return -1;
    }
    SystemReuseAddress(handle);
    if (!SystemBind(handle, port) || !SystemListen(handle, kListenBacklog)) return Abandon(handle);
    return Record(handle, false);
}

std::int32_t TcpAccept(std::int32_t listening, NetAddress* peer) {
    const SocketSlot entry = ReadSlot(listening);
    if (entry.udp) {
        SetNetError(0);
        return -1;
    }
    if (entry.handle == kNoSocket) return -1;
    NetAddress from;
    const SystemSocket handle = SystemAccept(entry.handle, from);
    ReadNetError();
    if (handle == kNoSocket) return -1;
    const std::int32_t slot = Record(handle, false);
    if (slot >= 0 && peer != nullptr) *peer = from;
    return slot;
}

std::int32_t TcpConnect(NetAddress address, int timeoutMs) {
    if (address.IsNone()) return -1;
    if (!TableHasRoom()) return -1;
    const SystemSocket handle = SystemOpenSocket(false);
    if (handle == kNoSocket) {
        ReadNetError();
        return -1;
    }
    if (!SystemConnect(handle, address, timeoutMs)) return Abandon(handle);
    return Record(handle, false);
}

std::int32_t UdpOpen(std::uint16_t port) {
    if (!TableHasRoom()) return -1;
    const SystemSocket handle = SystemOpenSocket(true);
    ReadNetError();
    if (handle == kNoSocket) return -1;
    SystemReuseAddress(handle);
    if (port != 0 && !SystemBind(handle, port)) return Abandon(handle);
    SystemAllowBroadcast(handle);
    return Record(handle, true);
}

int CloseSocketSlot(std::int32_t slot) {
    if (!ValidSlot(slot)) return -1;
    SocketSlot closing;
    {
        std::lock_guard<std::mutex> guard(g_tableLock);
        closing = g_slots[slot];
        g_slots[slot] = SocketSlot{};
    }
    return closing.handle == kNoSocket ? -1 : CloseSlotSocket(closing);
}

int SocketSend(std::int32_t slot, const void* data, int length, const NetAddress* destination) {
    const SocketSlot entry = ReadSlot(slot);
    if (entry.handle == kNoSocket) return -1;
    if (entry.udp && (destination == nullptr || destination->IsNone())) return -1;
    const NetAddress* to = entry.udp ? destination : nullptr;
    const char* bytes = static_cast<const char*>(data);
    int sent = 0;
    while (sent < length) {
        const long result = SystemSend(entry.handle, bytes + sent, length - sent, to);
        const int error = ReadNetError();
        if (result >= 0) {
            sent += static_cast<int>(result);
        } else if (!IsWouldBlock(error)) {
            return -1;
        }
    }
    return sent;
}

int SocketSendAvailable(std::int32_t slot, const void* data, int length) {
    const SocketSlot entry = ReadSlot(slot);
    if (entry.handle == kNoSocket || entry.udp) return -1;
    if (length <= 0) return 0;
    const long result = SystemSend(entry.handle, data, length, nullptr);
    const int error = ReadNetError();
    if (result >= 0) return static_cast<int>(result);
    return IsWouldBlock(error) ? 0 : -1;
}

int SocketReceive(std::int32_t slot, void* buffer, int n, bool waitAll, bool* reset) {
    if (reset != nullptr) *reset = false;
    const SocketSlot entry = ReadSlot(slot);
    if (entry.handle == kNoSocket) return -1;
    if (n <= 0) return 0;
    char* bytes = static_cast<char*>(buffer);
    int received = 0;
    do {
        const long result = SystemReceive(entry.handle, bytes + received, n - received);
        const int error = ReadNetError();
        if (result == 0) return 0;
        if (result > 0) {
            received += static_cast<int>(result);
        } else if (IsConnectionReset(error)) {
            if (reset != nullptr) *reset = true;
            return 0;
        } else if (!IsWouldBlock(error)) {
            return -1;
        } else if (received == 0) {
            return -2;
        }
    } while (waitAll && received < n);
    return received;
}

bool WaitForSockets(const std::int32_t* readSlots, int readCount, const std::int32_t* writeSlots, int writeCount,
                    int timeoutMs) {
    std::vector<SystemSocket> read, write;
    for (int i = 0; i < readCount && i < kSocketSlots; ++i) {
        const SocketSlot entry = ReadSlot(readSlots[i]);
        if (entry.handle != kNoSocket) read.push_back(entry.handle);
    }
    for (int i = 0; i < writeCount && i < kSocketSlots; ++i) {
        const SocketSlot entry = ReadSlot(writeSlots[i]);
        if (entry.handle != kNoSocket) write.push_back(entry.handle);
    }
    return SystemWait(read.data(), static_cast<int>(read.size()), write.data(), static_cast<int>(write.size()),
                      timeoutMs);
}

int SetSocketReceiveTimeout(std::int32_t slot, int timeoutMs) {
    const SocketSlot entry = ReadSlot(slot);
    if (entry.handle != kNoSocket) {
        SystemSetReceiveTimeout(entry.handle, timeoutMs);
        ReadNetError();
    }
    return g_lastError.load();
}

int LastNetError() { return g_lastError.load(); }

const char* LastNetErrorText() { return g_lastErrorText.load(); }

NetAddress SocketLocalAddress(std::int32_t slot) {
    const SocketSlot entry = ReadSlot(slot);
    NetAddress address;
    if (entry.handle != kNoSocket && !entry.udp && !SystemLocalAddress(entry.handle, address)) address = NetAddress{};
    return address;
}
