// The host's peak resident memory while one peer floods texts for everyone
// and many others never read: the peers run in a child process on raw
// loopback sockets, the host and its own reading player in this one.
//
// usage: bench_session_flood [deaf peers] [seconds]
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/NetSession.h"
#include "net/SessionCommands.h"
#include "net/Thread.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kLast[] = "the last";

std::string Message(unsigned type, unsigned receiver, unsigned sender, const std::string& payload) {
    std::uint8_t header[kNetHeaderBytes];
    NetMessageHeader{static_cast<std::uint8_t>(type), static_cast<std::uint16_t>(payload.size()),
                     static_cast<std::uint16_t>(receiver), static_cast<std::uint16_t>(sender)}
        .Write(header);
    return std::string(reinterpret_cast<char*>(header), kNetHeaderBytes) + payload;
}

bool SendAll(int socket, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// A blocking connection to the host with one player joined: the socket and
// the player's id, or -1.
int JoinedPeer(std::uint16_t port, unsigned& id) {
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    std::string record(kNetJoinRecordBytes, '\0');
    std::memcpy(record.data(), "\xFF\xFF\xFF\xFF\xFE\xFF", 6);
    record.replace(8, 4, "peer");
    std::uint8_t reply[kNetHeaderBytes];
    if (!SendAll(peer, Message(kNetJoin, 0, 0, record)) ||
        recv(peer, reply, sizeof reply, MSG_WAITALL) != kNetHeaderBytes || reply[0] != kNetJoinReply) {
        close(peer);
        return -1;
    }
    id = NetMessageHeader::Read(reply).receiver;
    return peer;
}

// Whether the host closed the connection: what it holds is read to its end.
bool ClosedByHost(int peer) {
    char buffer[65536];
    for (;;) {
        pollfd entry{peer, POLLIN, 0};
        if (poll(&entry, 1, 100) <= 0) return false;
        const ssize_t n = recv(peer, buffer, sizeof buffer, 0);
        if (n <= 0) return true;
    }
}

// The child: the deaf peers, a peer that reads and one that floods. Exit
// status: how many deaf peers the host dropped once the reading peer got
// the flood's last text; 255 when it did not.
int RunPeers(std::uint16_t port, int deafPeers, int seconds) {
    unsigned id = 0;
    std::vector<int> deaf;
    for (int i = 0; i < deafPeers; ++i) {
        const int peer = JoinedPeer(port, id);
        if (peer < 0) return 255;
        deaf.push_back(peer);
    }
    const int reader = JoinedPeer(port, id);
    const int flooder = JoinedPeer(port, id);
    if (reader < 0 || flooder < 0) return 255;
    std::thread reading([reader] {
        std::string inbox;
        char buffer[65536];
        for (ssize_t n; (n = recv(reader, buffer, sizeof buffer, 0)) > 0;) {
            inbox.append(buffer, static_cast<std::size_t>(n));
            if (inbox.find(kLast) != std::string::npos) return;
            if (inbox.size() > sizeof kLast) inbox.erase(0, inbox.size() - sizeof kLast);
        }
    });
    std::string burst;
    for (int i = 0; i < 50; ++i) burst += Message(kNetText, kNetAllPlayers, id, std::string(1000, 'f'));
    const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < until && SendAll(flooder, burst)) {
    }
    SendAll(flooder, Message(kNetText, kNetAllPlayers, id, kLast));
    reading.join();
    std::this_thread::sleep_for(std::chrono::seconds(3));  // past the stall time
    int dropped = 0;
    for (const int peer : deaf) dropped += ClosedByHost(peer) ? 1 : 0;
    return dropped;
}

RtInteger HostOnSomePort(NetSession& session) {
    const unsigned first = 20000u + std::random_device()() % 20000u;
    for (unsigned port = first; port < first + 50; ++port) {
        if (HostNetSession(session, static_cast<RtInteger>(port)) == 1) return static_cast<RtInteger>(port);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int deafPeers = argc > 1 ? std::atoi(argv[1]) : 120;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 3;
    int portPipe[2];
    if (pipe(portPipe) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        std::uint16_t port = 0;
        if (read(portPipe[0], &port, sizeof port) != sizeof port) _exit(255);
        _exit(RunPeers(port, deafPeers, seconds));  // no destructor of the parent's runs here
    }
    NetSession* host = CreateNetSession();
    const RtInteger port = HostOnSomePort(*host);
    const RtInteger hana = CreateNetPlayer(*host, RtString("hana"));
    const std::uint16_t portNumber = static_cast<std::uint16_t>(port);
    if (port == 0 || hana == 0 || write(portPipe[1], &portNumber, sizeof portNumber) != sizeof portNumber) return 1;
    // The host's own player reads as the texts come, until the last.
    long texts = 0;
    const Clock::time_point until = Clock::now() + std::chrono::seconds(seconds + 30);
    for (bool last = false; !last && Clock::now() < until;) {
        const RtString text = ReceiveNetText(*host, hana);
        if (text.length == 0) {
            ThreadSleep(1);
            continue;
        }
        ++texts;
        last = std::strcmp(text.buf, kLast) == 0;
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int dropped = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("deaf peers %d, flood %d s: host peak resident memory %.1f MiB; the host's player read %ld "
                "texts to the last: %s; ",
                deafPeers, seconds, usage.ru_maxrss / 1024.0, texts, texts > 0 && Clock::now() < until ? "yes" : "no");
    if (dropped == 255) {
        std::printf("the reading peer did not read to the last\n");
    } else {
        std::printf("the reading peer read to the last; %d deaf peers dropped\n", dropped);
    }
    CloseNetSession(*host);
    delete host;
    return 0;
}
