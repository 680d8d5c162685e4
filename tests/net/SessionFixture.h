// Sessions for the session tests: a host on a free loopback port and
// machines joining it, all in this process (each session has its own
// worker), and waits that give up after a few seconds.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "net/NetSession.h"
#include "net/SessionCommands.h"
#include "net/Thread.h"

namespace qvxtest {

// Owns a session as engine start-up and shutdown would.
class OwnSession {
public:
    OwnSession() : session_(CreateNetSession()) {}
    ~OwnSession() { Close(); }
    OwnSession(const OwnSession&) = delete;
    OwnSession& operator=(const OwnSession&) = delete;

    NetSession& operator*() { return *session_; }
    NetSession* get() { return session_; }
    // The engine shutdown's teardown.
    void Close() {
        if (session_ == nullptr) return;
        CloseNetSession(*session_);
        delete session_;
        session_ = nullptr;
    }

private:
    NetSession* session_;
};

// Hosts on some free port; the port, or 0.
inline RtInteger HostOnSomePort(NetSession& session) {
    const unsigned first = 20000u + std::random_device()() % 20000u;
    for (unsigned port = first; port < first + 50; ++port) {
        if (HostNetSession(session, static_cast<RtInteger>(port)) == 1) return static_cast<RtInteger>(port);
    }
    return 0;
}

inline RtInteger Join(NetSession& session, RtInteger port) { return JoinNetSession(session, RtString("127.0.0.1"), port); }

// Polls until the condition holds or five seconds passed.
inline bool Eventually(const std::function<bool()>& condition, int limitMs = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        ThreadSleep(5);
    }
    return true;
}

// The next text for the local player within five seconds, or "".
inline std::string NextText(NetSession& session, RtInteger player, int limitMs = 5000) {
    std::string text;
    bool got = Eventually(
        [&] {
            NetSession& s = session;
            SessionLock lock(s);
            for (const NetPlayer& local : s.localPlayers) {
                if (local.id == player && !local.received.empty()) return true;
            }
            return false;
        },
        limitMs);
    if (got) {
        const RtString received = ReceiveNetText(session, player);
        text.assign(received.buf, received.length);
    }
    return text;
}

inline std::string Text(const RtString& text) { return std::string(text.buf, text.length); }

// The left ids that the host has queued, newest first.
inline std::vector<RtInteger> LeftIds(NetSession& host) {
    std::vector<RtInteger> ids;
    while (const RtInteger id = NextLeftNetPlayer(host)) ids.push_back(id);
    return ids;
}

}  // namespace qvxtest
