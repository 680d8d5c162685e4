// The socket layer's calls on Winsock.
#include "net/SocketSystem.h"

#include <cstdio>
#include <cstring>

#include "net/NetErrorState.h"
#include "net/SocketSystemNative.h"

// Gives the socket layer the same calls as net/posix/SocketSystem.cpp, on Winsock. SystemStartup
// must succeed before the socket calls work, and SystemCleanup balances it. Errors are kept in
// Winsock's last-error value rather than errno, so SystemLastError has to be asked before another
// call replaces it. SystemConnect switches the socket to non-blocking through SystemSetBlocking to
// apply its time limit.
const int kTableFullError = ERROR_NOT_ENOUGH_MEMORY;
const int kNetTimedOutError = WSAETIMEDOUT;
const int kNetTooLongError = WSAEMSGSIZE;
const int kNetAbortedError = WSAECONNABORTED;

bool SystemStartup() {
    WSADATA data;
    const int result = WSAStartup(MAKEWORD(1, 1), &data);
    // WSAStartup returns its error directly; storing it lets SystemLastError report this failure
    // like the others.
    if (result != 0) WSASetLastError(result);
    return result == 0;
}

void SystemCleanup() { WSACleanup(); }

int SystemLastError() { return WSAGetLastError(); }

bool IsWouldBlock(int error) { return error == WSAEWOULDBLOCK; }

bool IsConnectionReset(int error) { return error == WSAECONNRESET; }

bool SystemConnect(SystemSocket socket, NetAddress address, int timeoutMs) {
    const sockaddr_in to = SocketAddress(address);
    if (timeoutMs == kNoTimeout) {
        return connect(Native(socket), reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    }
    SystemSetBlocking(socket, false);
    bool connected = connect(Native(socket), reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    // Winsock reports a connect still under way as WSAEWOULDBLOCK, where POSIX uses EINPROGRESS.
    if (!connected && WSAGetLastError() == WSAEWOULDBLOCK) {
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(Native(socket), &writable);
        // Winsock reports a failed connect in the exception set, not the writable one. Without
        // this set, a refused connection would look like a timeout.
        FD_SET(Native(socket), &failed);
        timeval limit{timeoutMs / 1000, timeoutMs % 1000 * 1000};
        // Winsock ignores the first argument of select.
        const int ready = select(0, nullptr, &writable, &failed, &limit);
        int error = 0;
        int size = sizeof error;
        if (ready == 0) {
            error = WSAETIMEDOUT;
        } else if (ready < 0) {
            // Once select has returned a socket, SO_ERROR below gives the outcome: 0 when
            // connected, otherwise the reason for the failure.
            error = WSAGetLastError();
        } else if (getsockopt(Native(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) !=
                   0) {
            error = WSAGetLastError();
        }
        connected = error == 0;
        WSASetLastError(error);
    }
    // Restoring blocking mode may replace the last error, so the connect's result is saved and put
    // back.
    const int error = WSAGetLastError();
    SystemSetBlocking(socket, true);
    WSASetLastError(error);
    return connected;
}

bool SystemSetBlocking(SystemSocket socket, bool blocking) {
    u_long nonBlocking = blocking ? 0 : 1;
    return ioctlsocket(Native(socket), FIONBIO, &nonBlocking) == 0;
}

int SystemClose(SystemSocket socket) { return closesocket(Native(socket)) == 0 ? 0 : -1; }

long SystemSend(SystemSocket socket, const void* data, int length, const NetAddress* to) {
    const char* bytes = static_cast<const char*>(data);
    if (to == nullptr) return send(Native(socket), bytes, length, 0);
    const sockaddr_in address = SocketAddress(*to);
    return sendto(Native(socket), bytes, length, 0, reinterpret_cast<const sockaddr*>(&address),
                  sizeof address);
}

long SystemReceive(SystemSocket socket, void* buffer, int n) {
    return recv(Native(socket), static_cast<char*>(buffer), n, 0);
}

bool SystemWait(const SystemSocket* read, int readCount, const SystemSocket* write, int writeCount, int timeoutMs) {
    fd_set readable, writable;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    for (int i = 0; i < readCount; ++i) FD_SET(Native(read[i]), &readable);
    for (int i = 0; i < writeCount; ++i) FD_SET(Native(write[i]), &writable);
    // Winsock's select fails at once when it has no sockets to watch, so an empty wait is made
    // with Sleep to take its full time.
    if (readCount + writeCount == 0) {
        Sleep(static_cast<DWORD>(timeoutMs));
        return false;
    }
    // 2500 ms becomes 2 s and 500000 us.
    timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return select(0, &readable, &writable, nullptr, &limit) > 0;
}

bool SystemSetReceiveTimeout(SystemSocket socket, int timeoutMs) {
    // Winsock takes this option as a DWORD of milliseconds, not as a timeval.
    const DWORD limit = static_cast<DWORD>(timeoutMs);
    return SetOption(socket, SO_RCVTIMEO, &limit, sizeof limit);
}

bool SystemResolve(const char* name, AddressVisitor found, void* context) {
    // The answer lies in storage that belongs to Winsock: it must not be freed, and a later lookup
    // on this thread may overwrite it.
    const hostent* host = gethostbyname(name);
    if (host == nullptr || host->h_addrtype != AF_INET) return false;
    for (char* const* entry = host->h_addr_list; *entry != nullptr; ++entry) {
        std::uint32_t ip;
        // The list holds plain char pointers, so the four bytes are copied rather than read
        // through a cast; they stay in network byte order.
        std::memcpy(&ip, *entry, sizeof ip);
        found(context, ip);
    }
    return true;
}

// Null tells the caller that there is no list here; the buffer and the count are not touched.
const char* SystemLocalAddressFallback(char*, int, int*, const char*) { return nullptr; }

void SystemErrorText(int error, char* text, int capacity) {
    // Leaves an empty text when FormatMessageA finds no message for the code.
    text[0] = '\0';
    // System messages may contain inserts such as %1; no arguments are given for them, so they
    // must be left unexpanded.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   static_cast<DWORD>(error), 0, text, static_cast<DWORD>(capacity), nullptr);
}
