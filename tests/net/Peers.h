// The Python peers that peers.py runs beside the test program, and small
// helpers for talking to them through the socket layer.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#include <cstring>
#endif

#include "net/NetErrorState.h"
#include "net/NetSockets.h"
#include "net/Thread.h"

namespace qvxtest {

// The platform's error numbers for a connection reset by its peer, a wait
// that timed out, a message too long and a connection given up.
#ifdef _WIN32
constexpr int kResetError = WSAECONNRESET;
constexpr int kTimedOutError = WSAETIMEDOUT;
constexpr int kTooLongError = WSAEMSGSIZE;
constexpr int kAbortedError = WSAECONNABORTED;
#else
constexpr int kResetError = ECONNRESET;
constexpr int kTimedOutError = ETIMEDOUT;
constexpr int kTooLongError = EMSGSIZE;
constexpr int kAbortedError = ECONNABORTED;
#endif

// The system's own text for the error number.
inline std::string SystemErrorText(int error) {
#ifdef _WIN32
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(error), 0,
                   text, sizeof text, nullptr);
    return text;
#else
    return std::strerror(error);
#endif
}

// The port of the peer that peers.py names in the variable; fails the test
// when the program was not started through peers.py.
inline std::uint16_t PeerPort(const char* variable) {
    const char* port = std::getenv(variable);
    EXPECT_NE(port, nullptr) << variable << " is not set: run the program through tests/net/peers.py";
    return port == nullptr ? 0 : static_cast<std::uint16_t>(std::atoi(port));
}

inline NetAddress Loopback(std::uint16_t port) { return MakeNetAddress(1, 0, 0, 127, port); }

// Receives until count bytes came, the peer closed or five seconds passed.
inline std::string ReceiveText(std::int32_t slot, std::size_t count) {
    std::string text;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (text.size() < count && std::chrono::steady_clock::now() < limit) {
        char buffer[4096];
        const int want = static_cast<int>(std::min(sizeof buffer, count - text.size()));
        const int received = SocketReceive(slot, buffer, want, false);
        if (received == -2) {
            ThreadSleep(2);
            continue;
        }
        if (received <= 0) break;
        text.append(buffer, static_cast<std::size_t>(received));
    }
    return text;
}

// Makes the slot's receives block, for at most timeoutMs each.
inline void BlockFor(std::int32_t slot, int timeoutMs) {
    SetSocketBlocking(slot, 1);
    SetSocketReceiveTimeout(slot, timeoutMs);
}

inline bool SendText(std::int32_t slot, const std::string& text) {
    return SocketSend(slot, text.data(), static_cast<int>(text.size()), nullptr) ==
           static_cast<int>(text.size());
}

// A connection to the command peer of peers.py.
inline std::int32_t ConnectToCommandPeer() { return TcpConnect(Loopback(PeerPort("QVX_PEER_TCP"))); }

inline int LastErrorCode() { return LastNetError(); }

// A listening slot on a port of its own (the layer has no way to ask for the
// port the system picked); the port in port.
inline std::int32_t ListenOnSomePort(std::uint16_t& port) {
    const unsigned first = 20000u + std::random_device()() % 20000u;
    for (unsigned candidate = first; candidate < first + 200; ++candidate) {
        const std::int32_t slot = TcpListen(static_cast<std::uint16_t>(candidate));
        if (slot >= 0) {
            port = static_cast<std::uint16_t>(candidate);
            return slot;
        }
    }
    return -1;
}

}  // namespace qvxtest
