// Texts per second through a network session on loopback (a client's player
// to another client's player, relayed by the host) beside raw loopback TCP
// carrying messages of the same size, one send per message.
//
// usage: bench_session_throughput [messages] [payload bytes ...]
// Each figure is the best of three runs (the machine is shared).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/NetSession.h"
#include "net/SessionCommands.h"
#include "net/Thread.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Tries up to 50 ports in a row from a random start between 20000 and 39999, so that a port in use
// does not stop the run. Returns the port, or 0 when none could be hosted.
RtInteger HostOnSomePort(NetSession& session) {
    const unsigned first = 20000u + std::random_device()() % 20000u;
    for (unsigned port = first; port < first + 50; ++port) {
        if (HostNetSession(session, static_cast<RtInteger>(port)) == 1) return static_cast<RtInteger>(port);
    }
    return 0;
}

// Times the texts from the first send until the last one is received. Host, sender and receiver
// are three sessions within this process.
double SessionRate(int messages, int payload) {
    NetSession* host = CreateNetSession();
    NetSession* sender = CreateNetSession();
    NetSession* receiver = CreateNetSession();
    const RtInteger port = HostOnSomePort(*host);
    JoinNetSession(*sender, RtString("127.0.0.1"), port);
    JoinNetSession(*receiver, RtString("127.0.0.1"), port);
    const RtInteger from = CreateNetPlayer(*sender, RtString("from"));
    const RtInteger to = CreateNetPlayer(*receiver, RtString("to"));
    if (port == 0 || from == 0 || to == 0) {
        std::fprintf(stderr, "no session\n");
        std::exit(1);
    }
    // payload must be at least 1: the receiving loop takes a length of 0 to mean that nothing has
    // come yet, so empty texts would never be counted.
    const RtString text(std::string(static_cast<std::size_t>(payload), 't').c_str());
    const Clock::time_point start = Clock::now();
    // Sending has its own thread so that this one can empty the receiver's queue meanwhile. Only
    // an accepted text is counted; a refused one is tried again.
    std::thread sending([&] {
        for (int sent = 0; sent < messages;) {
            if (SendNetText(*sender, from, to, text) == 1) ++sent;
            else ThreadYield();  // the queue is full: let the workers run
        }
    });
    for (int received = 0; received < messages;) {
        if (ReceiveNetText(*receiver, to).length != 0) ++received;
        else ThreadSleep(1);
    }
    // Taken before the join and the closing of the sessions, so that neither counts.
    const double seconds = Seconds(start);
    sending.join();
    // The clients are closed before the host that relays for them.
    for (NetSession* session : {receiver, sender, host}) {
        CloseNetSession(*session);
        delete session;
    }
    return messages / seconds;
}

// A connected pair of blocking loopback TCP sockets.
void LoopbackPair(int& sending, int& receiving) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so the system picks a free one; getsockname then reads it back for
    // the connect.
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    // The backlog lets connect complete before accept is called, so one thread can make both ends.
    listen(listener, 1);
    sending = socket(AF_INET, SOCK_STREAM, 0);
    connect(sending, reinterpret_cast<sockaddr*>(&address), sizeof address);
    receiving = accept(listener, nullptr, nullptr);
    close(listener);
    const int on = 1;
    // Turns off Nagle's algorithm, which could hold back small messages to join them together.
    setsockopt(sending, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

double RawRate(int messages, int payload) {
    int sending, receiving;
    LoopbackPair(sending, receiving);
    // The header's size is added so that the raw messages are as long as the session's.
    const std::size_t size = static_cast<std::size_t>(kNetHeaderBytes + payload);
    const Clock::time_point start = Clock::now();
    std::thread writer([&] {
        std::vector<std::uint8_t> message(size, 't');
        for (int i = 0; i < messages; ++i) {
            // send may take only part of a message, so the rest is sent in further calls.
            for (std::size_t sent = 0; sent < size;) {
                const ssize_t n = send(sending, message.data() + sent, size - sent, 0);
                if (n <= 0) return;
                sent += static_cast<std::size_t>(n);
            }
        }
    });
    // The reader takes what has arrived and counts whole messages.
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::size_t bytes = 0;
    // Only the sum of bytes decides the end, so a recv may stop in the middle of a message.
    const std::size_t total = size * static_cast<std::size_t>(messages);
    while (bytes < total) {
        const ssize_t n = recv(receiving, buffer.data(), buffer.size(), 0);
        if (n <= 0) break;
        bytes += static_cast<std::size_t>(n);
    }
    const double seconds = Seconds(start);
    writer.join();
    close(sending);
    close(receiving);
    return messages / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int messages = argc > 1 ? std::atoi(argv[1]) : 200000;
    std::vector<int> payloads;
    for (int i = 2; i < argc; ++i) payloads.push_back(std::atoi(argv[i]));
    if (payloads.empty()) payloads = {16, 64, 256, 1024};
    std::printf("%-14s %16s %16s %8s\n", "payload bytes", "session msg/s", "raw TCP msg/s", "ratio");
    for (const int payload : payloads) {
        double session = 0, raw = 0;
        for (int run = 0; run < 3; ++run) {
            // The two kinds of run alternate, so a busy spell on the machine is less likely to hit
            // only one of them.
            session = std::max(session, SessionRate(messages, payload));
            raw = std::max(raw, RawRate(messages, payload));
        }
        // The ratio is that of the two best rates: 50,000 against 200,000 prints 0.25.
        std::printf("%-14d %16.0f %16.0f %8.2f\n", payload, session, raw, session / raw);
    }
    return 0;
}
