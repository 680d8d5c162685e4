// Peers that break the protocol, written byte by byte from the message
// tables: the host stays up, serves its honest players, drops the bad peer
// or its message, and still stops at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Peers.h"
#include "ResidentMemory.h"
#include "SessionFixture.h"
#include "WireBytes.h"
#include "net/JoinAllowance.h"
#include "net/NetSockets.h"
#include "net/SessionCommands.h"
#include "net/SessionWorker.h"
#include "net/Thread.h"

// The address and thread sanitizers keep freed memory aside and shadow
// memory beside it: there the resident memory tells nothing of what the
// program holds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QVX_SANITIZED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QVX_SANITIZED_MEMORY 1
#endif
#endif

namespace {

using qvxtest::Eventually;
using qvxtest::NextText;
using qvxtest::OwnSession;
using qvxtest::JoinRecord;
using qvxtest::Le16;
using qvxtest::Message;

// A connection to the host that speaks bytes; it reads whole messages.
class RawPeer {
public:
    explicit RawPeer(RtInteger port) : slot_(TcpConnect(qvxtest::Loopback(static_cast<std::uint16_t>(port)))) {}
    ~RawPeer() { CloseSocketSlot(slot_); }

    bool Connected() const { return slot_ >= 0; }
    bool Send(const std::string& bytes) { return qvxtest::SendText(slot_, bytes); }

    // The next message's bytes within the time, or "".
    std::string Next(int limitMs) {
        std::string message;
        Eventually(
            [&] {
                Read();
                if (inbox_.size() < 7) return false;
                const std::size_t length = static_cast<unsigned char>(inbox_[1]) | static_cast<unsigned char>(inbox_[2]) << 8;
                if (inbox_.size() < 7 + length) return false;
                message = inbox_.substr(0, 7 + length);
                inbox_.erase(0, 7 + length);
                return true;
            },
            limitMs);
        return message;
    }

    // Joins a player; its id, or 0.
    unsigned Join(const std::string& name, int limitMs = 2000) {
        Send(Message(1, 0, 0, JoinRecord(name)));
        const std::string reply = Next(limitMs);
        if (reply.size() != 7 || reply[0] != 2) return 0;
        return static_cast<unsigned char>(reply[3]) | static_cast<unsigned char>(reply[4]) << 8;
    }

    // True once the host closed the connection, within the time.
    bool Closed(int limitMs) {
        return Eventually([&] { return Read() == 0; }, limitMs);
    }

private:
    int Read() {
        char buffer[4096];
        int received;
        while ((received = SocketReceive(slot_, buffer, sizeof buffer, false)) > 0) inbox_.append(buffer, received);
        return received;
    }

    std::int32_t slot_;
    std::string inbox_;
};

// What the engine log gets from its construction on: the standard output on
// the handhelds, "ErrorLog.txt" in the temporary folder on Windows.
class EngineLogCapture {
public:
#ifdef _WIN32
    EngineLogCapture() { std::filesystem::remove(Path()); }
    std::string Text() {
        std::ifstream in(Path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static std::filesystem::path Path() { return std::filesystem::temp_directory_path() / "ErrorLog.txt"; }
#else
    EngineLogCapture() { ::testing::internal::CaptureStdout(); }
    ~EngineLogCapture() {
        if (!taken_) ::testing::internal::GetCapturedStdout();
    }
    std::string Text() {
        taken_ = true;
        return ::testing::internal::GetCapturedStdout();
    }

private:
    bool taken_ = false;
#endif
};

#ifdef _WIN32
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif

class NetSessionHostile : public ::testing::Test {
protected:
    void SetUp() override {
        port = qvxtest::HostOnSomePort(*host);
        ASSERT_NE(port, 0);
        hana = CreateNetPlayer(*host, RtString("hana"));
        ASSERT_EQ(qvxtest::Join(*a, port), 1);
        alma = CreateNetPlayer(*a, RtString("alma"));
        ASSERT_NE(alma, 0);
    }

    void TearDown() override {
        ExpectHonestPlayersServed();
        const auto start = std::chrono::steady_clock::now();
        host.Close();
        a.Close();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }

    void ExpectHonestPlayersServed() {
        ASSERT_EQ(SendNetText(*a, alma, hana, RtString("still here")), 1);
        EXPECT_EQ(NextText(*host, hana), "still here");
        EXPECT_EQ(GetLastNetSender(), alma);
    }

    std::vector<RtInteger> Left() { return qvxtest::LeftIds(*host); }

    OwnSession host, a;
    RtInteger port = 0, hana = 0, alma = 0;
};

TEST_F(NetSessionHostile, APayloadLengthAbove1024ClosesTheConnection) {
    RawPeer bad(port);
    const unsigned id = bad.Join("bad");
    ASSERT_NE(id, 0u);
    bad.Send(Message(3, hana, id, std::string(1025, 'z'), 1025));
    EXPECT_TRUE(bad.Closed(1000));
    EXPECT_EQ(Left(), std::vector<RtInteger>{static_cast<RtInteger>(id)});
    EXPECT_EQ(qvxtest::Text(ReceiveNetText(*host, hana)), "");
}

TEST_F(NetSessionHostile, AHeaderAndThenSilenceIsDroppedWhileOthersGoOn) {
    RawPeer bad(port);
    const unsigned id = bad.Join("slow");
    ASSERT_NE(id, 0u);
    bad.Send(Message(3, hana, id, "ten bytes ", 100));
    ExpectHonestPlayersServed();  // long before the stalled peer is given up
    EXPECT_TRUE(bad.Closed(4000));
    EXPECT_EQ(Left(), std::vector<RtInteger>{static_cast<RtInteger>(id)});
}

TEST_F(NetSessionHostile, APeerThatStopsReadingIsDropped) {
    RawPeer deaf(port);
    const unsigned id = deaf.Join("deaf");
    ASSERT_NE(id, 0u);
    // The flood goes to the deaf peer alone: an honest program that a loaded
    // machine holds up for a moment is not flooded too.
    const RtString text(std::string(1000, 'w').c_str());
    std::vector<RtInteger> left;
    ASSERT_TRUE(Eventually(
        [&] {
            for (int i = 0; i < 50; ++i) SendNetText(*a, alma, static_cast<RtInteger>(id), text);
            left = Left();
            return !left.empty();
        },
        8000));
    EXPECT_EQ(left, std::vector<RtInteger>{static_cast<RtInteger>(id)});
    // The flood can still fill alma's queue to the host; once it has gone out, alma is served.
    ASSERT_TRUE(Eventually([&] { return SendNetText(*a, alma, hana, RtString("after the flood")) == 1; }, 8000));
    EXPECT_EQ(NextText(*host, hana, 8000), "after the flood");
}

// One peer floods texts for everyone while 120 others never read: the host
// holds a bounded amount for them all, drops them, and keeps serving the
// players who read.
TEST_F(NetSessionHostile, AFloodForManyDeafPeersKeepsTheHostsMemoryBoundedAndReadersServed) {
    std::vector<std::unique_ptr<RawPeer>> deaf;
    for (int i = 0; i < 120; ++i) {
        deaf.push_back(std::make_unique<RawPeer>(port));
        ASSERT_NE(deaf.back()->Join("deaf"), 0u) << i;
    }
    RawPeer flood(port);
    const unsigned id = flood.Join("flood");
    ASSERT_NE(id, 0u);
    const std::size_t before = qvxtest::ResidentBytes();
    std::size_t peak = before;
    std::atomic<bool> flooding{true};
    long texts[2] = {0, 0};
    const std::string last = "after the flood";
    bool lastRead[2] = {false, false};
    // hana and alma read as the texts come, until the last one.
    std::thread readers([&] {
        const RtInteger players[2] = {hana, alma};
        NetSession* sessions[2] = {host.get(), a.get()};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(lastRead[0] && lastRead[1]) && std::chrono::steady_clock::now() < until) {
            bool any = false;
            for (int i = 0; i < 2; ++i) {
                for (std::string text; (text = qvxtest::Text(ReceiveNetText(*sessions[i], players[i]))) != "";) {
                    any = true;
                    ++texts[i];
                    if (!flooding && text == last) lastRead[i] = true;
                }
            }
            peak = std::max(peak, qvxtest::ResidentBytes());
            if (!any) ThreadSleep(1);
        }
    });
    std::string burst;
    for (int i = 0; i < 50; ++i) burst += Message(3, 0xFFFF, id, std::string(1000, 'f'));
    // Three seconds, and on while a deaf peer's system buffers still take
    // what is sent to it.
    const auto start = std::chrono::steady_clock::now();
    std::size_t dropped = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3) ||
           (dropped < deaf.size() && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))) {
        flood.Send(burst);
        dropped += Left().size();
    }
    flooding = false;
    flood.Send(Message(3, 0xFFFF, id, last));
    readers.join();
    EXPECT_TRUE(lastRead[0] && lastRead[1]) << "hana and alma read the flood to its end";
    EXPECT_GT(texts[0], 50);
    EXPECT_GT(texts[1], 50);
    EXPECT_EQ(dropped, deaf.size());
    for (const auto& peer : deaf) EXPECT_TRUE(peer->Closed(5000));
#ifndef QVX_SANITIZED_MEMORY
    // The host's output (at most about 24 MiB) and hana's and alma's received
    // queues (8 MiB of texts each at most) against 4 MiB for every deaf peer.
    EXPECT_LT(peak - before, std::size_t{128} << 20) << "resident memory grew by " << ((peak - before) >> 20) << " MiB";
#endif
}

TEST_F(NetSessionHostile, AMessageInAnotherPlayersNameIsDropped) {
    RawPeer liar(port);
    const unsigned id = liar.Join("liar");
    ASSERT_NE(id, 0u);
    liar.Send(Message(3, hana, alma, "spoofed text"));
    liar.Send(Message(4, 0, alma));                 // alma leaving
    liar.Send(Message(101, 0, alma));               // a query answered to alma
    liar.Send(Message(101, 0, 0, Le16(77)));        // a count reply of its own making
    liar.Send(Message(2, hana, 0));                 // a join reply
    liar.Send(Message(3, hana, id, "honest text"));
    EXPECT_EQ(NextText(*host, hana), "honest text");
    EXPECT_EQ(GetLastNetSender(), static_cast<RtInteger>(id));
    EXPECT_EQ(qvxtest::Text(ReceiveNetText(*host, hana)), "");
    {
        SessionLock lock(*host);
        EXPECT_TRUE((*host).replyMessages.empty());
    }
    EXPECT_EQ(CountNetPlayers(*host), 3);  // hana, alma, liar
    EXPECT_EQ(Left(), std::vector<RtInteger>{});
    EXPECT_EQ(liar.Next(200), "");
}

TEST_F(NetSessionHostile, ShortJoinsAndQueriesAreDroppedAndTheStreamStaysInStep) {
    RawPeer terse(port);
    terse.Send(Message(1, 0, 0, JoinRecord("terse").substr(0, 20)));
    EXPECT_EQ(terse.Next(300), "");
    const unsigned id = terse.Join("terse");
    ASSERT_NE(id, 0u);
    terse.Send(Message(102, 0, id));  // an index query without its index
    terse.Send(Message(103, 0, id, "\x01"));
    EXPECT_EQ(terse.Next(300), "");
    terse.Send(Message(104, 0, id));
    EXPECT_EQ(terse.Next(2000), Message(104, id, 0, Le16(1)));
}

TEST_F(NetSessionHostile, JoinsBeyondTheConnectionsPlayerLimitAreRefusedAndItsPlayersStay) {
    RawPeer flood(port);
    std::string joins;
    for (int i = 0; i < 200; ++i) joins += Message(1, 0, 0, JoinRecord("many"));
    flood.Send(joins);
    std::vector<unsigned> ids;
    for (std::string reply; (reply = flood.Next(ids.size() < kNetMaxPlayersPerConnection ? 3000 : 500)) != "";) {
        ASSERT_EQ(reply.size(), 7u);
        ids.push_back(static_cast<unsigned char>(reply[3]) | static_cast<unsigned char>(reply[4]) << 8);
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kNetMaxPlayersPerConnection));
    EXPECT_FALSE(flood.Closed(0));
    EXPECT_EQ(Left(), std::vector<RtInteger>{});
    EXPECT_EQ(CountNetPlayers(*a), 2 + kNetMaxPlayersPerConnection);
    // Its players are still served.
    ASSERT_FALSE(ids.empty());
    ASSERT_EQ(SendNetText(*a, alma, static_cast<RtInteger>(ids.back()), RtString("for the last")), 1);
    EXPECT_EQ(flood.Next(3000), Message(3, ids.back(), alma, "for the last"));
    EXPECT_NE(CreateNetPlayer(*a, RtString("after the flood")), 0);
}

// A program that creates one player more than its connection may hold is
// refused that one, as when joining is off, and keeps its session.
TEST_F(NetSessionHostile, ACreateBeyondTheConnectionsPlayerLimitReturns0AndTheSessionStays) {
    // a holds its query player and alma.
    for (int i = 2; i < kNetMaxPlayersPerConnection; ++i) {
        ASSERT_NE(CreateNetPlayer(*a, RtString(("many " + std::to_string(i)).c_str())), 0) << i;
    }
    EXPECT_EQ(CreateNetPlayer(*a, RtString("one too many")), 0);
    EXPECT_EQ(IsNetSessionRunning(*a), 1);
    // hana and a's players but its query player.
    EXPECT_EQ(CountNetPlayers(*host), 1 + kNetMaxPlayersPerConnection - 1);
    EXPECT_EQ(Left(), std::vector<RtInteger>{});
    {
        SessionLock lock(*a);
        EXPECT_EQ((*a).localPlayers.size(), static_cast<std::size_t>(kNetMaxPlayersPerConnection));
    }
}

TEST_F(NetSessionHostile, TextsForAPlayerWhoseQueueIsFullAreDroppedAndCountedOnce) {
    RawPeer flood(port);
    const unsigned id = flood.Join("flood");
    ASSERT_NE(id, 0u);
    const RtInteger hugo = CreateNetPlayer(*host, RtString("hugo"));
    ASSERT_NE(hugo, 0);
    auto queued = [&] {
        SessionLock lock(*host);
        return (*host).localPlayers.front().received.size();
    };
    struct Case {
        std::string text;
        std::size_t held;  // what fills hana's queue
        std::size_t dropped;
    };
    const Case cases[] = {
        {"", kNetMaxReceivedTexts, 20000},
        {std::string(1024, 'p'), kNetMaxReceivedBytes / 1024, 200},
    };
    for (const Case& c : cases) {
        EngineLogCapture log;
        // A burst of texts for hana, who does not read, then a marker for
        // hugo behind it on the same connection.
        std::string texts;
        for (std::size_t i = 0; i < c.held + c.dropped; ++i) texts += Message(3, hana, id, c.text);
        ASSERT_TRUE(flood.Send(texts + Message(3, hugo, id, "marker")));
        ASSERT_EQ(NextText(*host, hugo, 20000), "marker");
        EXPECT_EQ(queued(), c.held) << c.text.size();

        // Once hana reads, the next text finds room and the burst is logged.
        EXPECT_EQ(qvxtest::Text(ReceiveNetText(*host, hana)), c.text);
        ASSERT_TRUE(flood.Send(Message(3, hana, id, "room again") + Message(3, hugo, id, "marker")));
        ASSERT_EQ(NextText(*host, hugo), "marker");
        EXPECT_EQ(queued(), c.held) << c.text.size();
        EXPECT_EQ(log.Text(), "Net: " + std::to_string(c.dropped) + " texts for player " +
                                  std::to_string(hana) + " dropped: its received queue was full" + kLineEnd);
        for (std::size_t i = 1; i < c.held; ++i) ReceiveNetText(*host, hana);
        EXPECT_EQ(qvxtest::Text(ReceiveNetText(*host, hana)), "room again");
    }
}

TEST_F(NetSessionHostile, JoiningAndRemovingWithoutEndLeavesIdsForOthers) {
    RawPeer churn(port);
    const auto start = std::chrono::steady_clock::now();
    int granted = 0;
    for (; granted < 1000; ++granted) {
        // A loaded machine may answer slowly; a refusal is no answer at all.
        const unsigned id = churn.Join("churn", 5000);
        if (id == 0) break;
        churn.Send(Message(4, 0, id));
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(granted, kNetJoinsAtOnce);
    EXPECT_LE(granted, kNetJoinsAtOnce + seconds / kNetJoinRefill + 1);
    EXPECT_NE(CreateNetPlayer(*a, RtString("honest")), 0);
    EXPECT_NE(CreateNetPlayer(*host, RtString("the host's own")), 0);
    // The allowance grows back with time.
    ThreadSleep(1200);
    EXPECT_NE(churn.Join("later"), 0u);
}

TEST_F(NetSessionHostile, AFullPeerTableLeavesNewConnectionsWaiting) {
    // The host's own connection and a's are two of its peers.
    std::vector<std::unique_ptr<RawPeer>> crowd;
    for (int i = 2; i < kNetMaxPeers; ++i) {
        crowd.push_back(std::make_unique<RawPeer>(port));
        ASSERT_NE(crowd.back()->Join("crowd"), 0u) << i;
    }
    RawPeer waiting(port);
    ASSERT_TRUE(waiting.Connected());
    EXPECT_EQ(waiting.Join("waiting", 500), 0u);
    crowd.front().reset();
    EXPECT_NE(waiting.Next(3000), "");  // the join reply, once a place came free
}

// As if one client had used up the ids by joining and leaving.
TEST_F(NetSessionHostile, AfterTheLastIdJoiningPlayersGetTheLowestIdsThatNoPlayerHolds) {
    {
        SessionLock lock(*host);
        (*host).nextPlayerId = kNetLastAssignedId;
    }
    RawPeer greedy(port);
    EXPECT_EQ(greedy.Join("last"), static_cast<unsigned>(kNetLastAssignedId));
    // Held: hana 101, a's query player 102, alma 103, then 65279.
    const unsigned next = greedy.Join("after the last");
    EXPECT_EQ(next, 104u);
    EXPECT_EQ(greedy.Join("and the next"), 105u);
    // An id that its player gave up is free again.
    greedy.Send(Message(4, 0, next));
    ASSERT_TRUE(Eventually([&] { return Left() == std::vector<RtInteger>{static_cast<RtInteger>(next)}; }));
    EXPECT_EQ(CreateNetPlayer(*host, RtString("hugo")), static_cast<RtInteger>(next));
    EXPECT_EQ(CreateNetPlayer(*a, RtString("anna")), 106);
    EXPECT_EQ(CountNetPlayers(*a), 6);  // hana, alma, 65279, 105, hugo, anna
    SessionLock lock(*host);
    EXPECT_EQ((*host).nextPlayerId, kNetLastAssignedId + 1);
}

// Connections that hold no player, one that gave up its player and many that
// never sent a byte, fill the table beside one that keeps its player.
TEST_F(NetSessionHostile, ConnectionsWithoutPlayersAreClosedAfterTheirTimeAndOthersGetIn) {
    OwnSession quiet;  // a host with no player of its own for all that time
    ASSERT_NE(qvxtest::HostOnSomePort(*quiet), 0);
    RawPeer holder(port), leaver(port);
    const unsigned held = holder.Join("holder");
    const unsigned gone = leaver.Join("leaver");
    ASSERT_NE(held, 0u);
    ASSERT_NE(gone, 0u);
    const auto start = std::chrono::steady_clock::now();
    leaver.Send(Message(4, 0, gone));
    std::vector<std::unique_ptr<RawPeer>> silent;
    for (int i = 4; i < kNetMaxPeers; ++i) {
        silent.push_back(std::make_unique<RawPeer>(port));
        ThreadSleep(5);  // the host accepts one a pass; a full backlog would make the connects wait
    }
    RawPeer waiting(port);
    ASSERT_TRUE(waiting.Connected());
    waiting.Send(Message(1, 0, 0, JoinRecord("waiting")));
    const std::string reply = waiting.Next(20000);
    EXPECT_GE(std::chrono::steady_clock::now() - start, kNetIdleConnectionTime) << "a place came free too early";
    ASSERT_EQ(reply.size(), 7u) << "the newcomer got in once the idle connections were closed";
    for (const auto& peer : silent) EXPECT_TRUE(peer->Closed(5000));
    EXPECT_TRUE(leaver.Closed(5000));
    EXPECT_FALSE(holder.Closed(0));
    holder.Send(Message(104, 0, held));
    EXPECT_EQ(holder.Next(2000), Message(104, held, 0, Le16(1)));
    EXPECT_EQ(Left(), std::vector<RtInteger>{static_cast<RtInteger>(gone)});
    EXPECT_EQ(IsNetSessionRunning(*quiet), 1);
    EXPECT_NE(CreateNetPlayer(*quiet, RtString("at last")), 0);
}

TEST_F(NetSessionHostile, AWholeMessageArrivingInPiecesIsDeliveredWhole) {
    RawPeer slow(port);
    const unsigned id = slow.Join("slow");
    ASSERT_NE(id, 0u);
    const std::string longest(1024, 'p');
    const std::string bytes = Message(3, hana, id, longest) + Message(3, hana, id, "next");
    const std::size_t cuts[] = {0, 3, 300, 700, bytes.size()};
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i) {
        slow.Send(bytes.substr(cuts[i], cuts[i + 1] - cuts[i]));
        ThreadSleep(30);
    }
    EXPECT_EQ(NextText(*host, hana), longest);
    EXPECT_EQ(NextText(*host, hana), "next");
}

// Texts for everyone go round the host's own connection to its players; a
// peer's texts for one of them must not overtake them.
TEST_F(NetSessionHostile, APeersTextsReachAHostPlayerInTheOrderSent) {
    RawPeer peer(port);
    const unsigned id = peer.Join("peer");
    ASSERT_NE(id, 0u);
    std::string bytes;
    for (int i = 0; i < 10; ++i) {
        bytes += Message(3, 0xFFFF, id, "everyone " + std::to_string(i));
        bytes += Message(3, hana, id, "hana " + std::to_string(i));
    }
    peer.Send(bytes);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(NextText(*host, hana), "everyone " + std::to_string(i));
        EXPECT_EQ(NextText(*host, hana), "hana " + std::to_string(i));
        EXPECT_EQ(NextText(*a, alma), "everyone " + std::to_string(i));
    }
}

// A host written byte by byte that lets a client join, then answers a flood
// of queries that nobody asked.
TEST(NetSessionHostileHost, RepliesThatNobodyAskedForAreNotKept) {
    ASSERT_TRUE(NetStart());
    std::uint16_t port = 0;
    const std::int32_t listening = qvxtest::ListenOnSomePort(port);
    ASSERT_GE(listening, 0);
    std::thread host([&] {
        std::int32_t slot = -1;
        Eventually([&] { return (slot = TcpAccept(listening, nullptr)) >= 0; });
        auto join = [&](unsigned id) {
            qvxtest::ReceiveText(slot, 7 + 148);
            qvxtest::SendText(slot, Message(2, id, 0));
        };
        join(101);
        qvxtest::ReceiveText(slot, 7);  // the ping
        std::string replies = Message(104, 101, 0, Le16(1));
        for (int i = 0; i < 10000; ++i) replies += Message(101, 101, 0, Le16(7));
        qvxtest::SendText(slot, replies);
        // Behind the flood: a player's join and a text for it.
        join(102);
        qvxtest::SendText(slot, Message(3, 102, 0, "behind the flood"));
        qvxtest::ReceiveText(slot, 1000000);  // until the client leaves
        CloseSocketSlot(slot);
    });
    {
        OwnSession client;
        EXPECT_EQ(qvxtest::Join(*client, port), 1);
        EXPECT_EQ(CreateNetPlayer(*client, RtString("late")), 102);
        EXPECT_EQ(NextText(*client, 102), "behind the flood");
        SessionLock lock(*client);
        EXPECT_LE((*client).replyMessages.size(), kNetMaxQueuedReplies);
    }
    host.join();
    CloseSocketSlot(listening);
    NetStop();
}

}  // namespace
