// A host and two clients in one process, each session with its own worker,
// over loopback: ids, texts, queries, leaving, the host's loss, and what the
// sessions leave of the socket layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "Peers.h"
#include "SessionFixture.h"
#include "net/NetSockets.h"
#include "net/SessionCommands.h"
#include "net/SessionWorker.h"
#include "net/SocketCommands.h"

namespace {

using qvxtest::Eventually;
using qvxtest::NextText;
using qvxtest::OwnSession;
using qvxtest::Text;

// The bound of a join's wait for an answer, which only a wait that never ends
// exceeds: the wait is 250 sleeps of 20 ms, which a loaded machine stretches
// (7.9 s under Wine beside two CI runs).
constexpr auto kJoinWaitEnds = std::chrono::seconds(30);

// An idle session answers each command with a fixed neutral value instead of failing: 0 for
// numbers, "NO_DATA" for names.
TEST(NetSessionIdle, CommandsWithoutASessionGiveTheirNeutralResults) {
    OwnSession session;
    EXPECT_EQ(IsNetSessionRunning(*session), 0);
    EXPECT_EQ(CountNetPlayers(*session), 0);
    EXPECT_EQ(Text(GetNetPlayerName(*session, 101)), "NO_DATA");
    EXPECT_EQ(CreateNetPlayer(*session, RtString("nobody")), 0);
    // The result 0 alone would not show a player record left behind, so the list itself is checked
    // too.
    EXPECT_TRUE((*session).localPlayers.empty());
    EXPECT_EQ(SendNetText(*session, 101, 0, RtString("lost")), 0);
    EXPECT_EQ(NextLeftNetPlayer(*session), 0);
    // The program's forms without a session.
    ASSERT_EQ(EngineSession, nullptr);
    // These forms work on EngineSession, so with it null they must give the same neutral results
    // as an idle session does.
    EXPECT_EQ(HostNetSession(0), 0);
    EXPECT_EQ(Text(GetNetPlayerName(5)), "NO_DATA");
}

// The .invalid ending is reserved and never resolves, so the join fails at the name, and the
// session must still count as not running.
TEST(NetSessionIdle, JoiningANameThatDoesNotResolveStartsNoWorker) {
    OwnSession session;
    EXPECT_EQ(JoinNetSession(*session, RtString("no-such-host.invalid"), 0), 0);
    EXPECT_EQ(IsNetSessionRunning(*session), 0);
}

TEST(NetMessage, KeepsItsPayloadAtItsOwnSize) {
    struct Case {
        std::uint16_t length;
        std::size_t kept;
    };
    // The last case is the cut: a header that announces 1500 bytes yields a message of 1024, in
    // header.length as well as in the text. The case of 0 must still give a readable empty text.
    for (const Case c : {Case{0, 0}, Case{7, 7}, Case{1024, 1024}, Case{1500, 1024}}) {
        const std::string bytes(c.length, 'm');
        const NetMessage message = NetMessage::Make({kNetText, c.length, 0, 0}, bytes.data());
        EXPECT_EQ(message.header.length, c.kept) << c.length;
        EXPECT_EQ(std::string(message.Text()), std::string(c.kept, 'm')) << c.length;
        // For 7 bytes the capacity may be at most 8, so a message never carries a buffer of the
        // maximum size along.
        EXPECT_LE(message.payload.capacity(), c.kept + 1) << "the payload and its zero, nothing more";
    }
}

// The order in SetUp fixes every id the tests rely on: hana takes 101, the query player of a 102,
// alma 103, the query player of b 104 and bert 105. Creating the players or joining the clients in
// another order would shift them. A fatal failure in SetUp keeps the test body from running.
class NetSessionThree : public ::testing::Test {
protected:
    void SetUp() override {
        port = qvxtest::HostOnSomePort(*host);
        ASSERT_NE(port, 0);
        hana = CreateNetPlayer(*host, RtString("hana"));
        ASSERT_EQ(qvxtest::Join(*a, port), 1);
        alma = CreateNetPlayer(*a, RtString("alma"));
        ASSERT_EQ(qvxtest::Join(*b, port), 1);
        bert = CreateNetPlayer(*b, RtString("bert"));
    }

    // Members are destroyed in reverse order, so b and a go before the host they are connected to.
    OwnSession host, a, b;
    RtInteger port = 0, hana = 0, alma = 0, bert = 0;
};

TEST_F(NetSessionThree, PlayersGetIdsFrom101AndTheHostAnswersQueries) {
    // The host's own player joins first; each client's query player joins
    // with its ping, before the client's named player.
    EXPECT_EQ(hana, 101);
    EXPECT_EQ(alma, 103);
    EXPECT_EQ(bert, 105);
    for (OwnSession* machine : {&host, &a, &b}) {
        EXPECT_EQ(IsNetSessionRunning(**machine), 1);
        // Five ids are in use by now, but query players are not counted: only hana, alma and bert
        // are.
        EXPECT_EQ(CountNetPlayers(**machine), 3);
        EXPECT_EQ(Text(GetNetPlayerName(**machine, alma)), "alma");
    }
    // The index runs over the named players in the order of their ids. Index 1 gives 103, since
    // 102 belongs to a query player and is skipped. An index equal to the count is already outside
    // and gives 0.
    EXPECT_EQ(GetNetPlayerId(*b, 0), hana);
    EXPECT_EQ(GetNetPlayerId(*b, 1), alma);
    EXPECT_EQ(GetNetPlayerId(*b, 2), bert);
    EXPECT_EQ(GetNetPlayerId(*b, 3), 0);  // the number of players
    // Being left out of the count does not hide a query player: asked for by its id, it still has
    // a name.
    EXPECT_EQ(Text(GetNetPlayerName(*a, 102)), "query");
    EXPECT_EQ(Text(GetNetPlayerName(*a, 999)), "NO_DATA");
}

TEST_F(NetSessionThree, ATextForAllReachesEveryoneButItsSender) {
    // The receiver 0 stands for everyone else, here hana on the host and bert on the other client.
    ASSERT_EQ(SendNetText(*a, alma, 0, RtString("hello all")), 1);
    EXPECT_EQ(NextText(*host, hana), "hello all");
    EXPECT_EQ(GetLastNetSender(), alma);
    EXPECT_EQ(NextText(*b, bert), "hello all");
    // No copy for the sender or for any query player.
    ASSERT_EQ(SendNetText(*b, bert, hana, RtString("marker")), 1);
    // The marker makes one more trip to the host, which gives a stray copy for alma time to arrive
    // before her queue is read.
    EXPECT_EQ(NextText(*host, hana), "marker");
    EXPECT_EQ(Text(ReceiveNetText(*a, alma)), "");
    for (OwnSession* machine : {&host, &a, &b}) {
        // The session's worker runs beside the test, so the player list is read under the
        // session's lock.
        SessionLock lock(**machine);
        for (const NetPlayer& player : (**machine).localPlayers) {
            if (player.query != 0) {
                EXPECT_TRUE(player.received.empty());
            }
        }
    }
}

TEST_F(NetSessionThree, TextsForOnePlayerArriveInOrderWholeAndUnchanged) {
    const std::string longest(1024, 'x');
    ASSERT_EQ(SendNetText(*host, hana, bert, RtString("first")), 1);
    ASSERT_EQ(SendNetText(*host, hana, bert, RtString("")), 1);
    ASSERT_EQ(SendNetText(*host, hana, bert, RtString(longest.c_str())), 1);
    ASSERT_EQ(SendNetText(*host, hana, bert, RtString("last")), 1);
    EXPECT_EQ(NextText(*b, bert), "first");
    EXPECT_EQ(GetLastNetSender(), hana);
    // An empty queue and an empty text both read as "", so the test first waits until the queue
    // itself holds three entries: four were sent and one was taken. Only then does the "" below
    // stand for the empty text. The named player was created after the query player, which puts
    // bert at the back of the list.
    ASSERT_TRUE(Eventually([&] {
        SessionLock lock(*b);
        return (*b).localPlayers.back().received.size() == 3;
    }));
    EXPECT_EQ(Text(ReceiveNetText(*b, bert)), "");
    // 1024 characters is the longest text allowed, and it must arrive uncut.
    EXPECT_EQ(NextText(*b, bert), longest);
    EXPECT_EQ(NextText(*b, bert), "last");
    // Nothing queued: "" and the last sender stays.
    ASSERT_EQ(SendNetText(*a, alma, hana, RtString("to hana")), 1);
    EXPECT_EQ(NextText(*host, hana), "to hana");
    EXPECT_EQ(Text(ReceiveNetText(*b, bert)), "");
    // The last sender belongs to the program and not to a session: the text read through the host
    // set it to alma, and the empty read on b did not change it.
    EXPECT_EQ(GetLastNetSender(), alma);
}

TEST_F(NetSessionThree, ReceivingTakesTheLow16BitsOfThePlayerId) {
    // With hana at 101 (0x65), the first id is 65637 (0x10065) and the second is -65435. Both have
    // 0x65 in their low 16 bits, as has the third, so all three name hana.
    for (const RtInteger id : {hana + 65536, hana - 65536, hana + (RtInteger{1} << 30)}) {
        ASSERT_EQ(SendNetText(*a, alma, hana, RtString("for hana")), 1);
        // ReceiveNetText does not wait, so the text has to be in hana's queue before the altered
        // id is tried.
        ASSERT_TRUE(Eventually([&] {
            SessionLock lock(*host);
            return !(*host).localPlayers.front().received.empty();
        }));
        EXPECT_EQ(Text(ReceiveNetText(*host, id)), "for hana") << id;
        EXPECT_EQ(GetLastNetSender(), alma) << id;
    }
}

TEST_F(NetSessionThree, ATextOfMoreThan1024CharactersIsRefused) {
    const std::string tooLong(1025, 'y');
    EXPECT_EQ(SendNetText(*a, alma, bert, RtString(tooLong.c_str())), 0);
    EXPECT_EQ(SendNetText(*a, alma, bert, RtString("after")), 1);
    // The first text to arrive is "after", so no part of the refused one was sent and the
    // connection still works.
    EXPECT_EQ(NextText(*b, bert), "after");
}

TEST_F(NetSessionThree, LeavingPlayersAreQueuedNewestFirst) {
    RemoveNetPlayer(*b, bert);
    RemoveNetPlayer(*b, 0);      // not an assigned id: nothing is sent
    RemoveNetPlayer(*b, 65280);  // nor is this
    ASSERT_TRUE(Eventually([&] { return CountNetPlayers(*host) == 2; }));
    // Exactly one entry shows that the removals of 0 and 65280 reached nobody. Reading the list
    // also empties it, so bert does not turn up again below.
    EXPECT_EQ(qvxtest::LeftIds(*host), std::vector<RtInteger>{bert});
    // A client's stop closes its connection: its query player and alma leave.
    StopNetSession(*a);
    ASSERT_TRUE(Eventually([&] { return CountNetPlayers(*host) == 1; }));
    // The query player 102 is queued before alma, and the newest entry comes out first, so alma
    // leads.
    EXPECT_EQ(qvxtest::LeftIds(*host), (std::vector<RtInteger>{alma, 102}));
    EXPECT_EQ(NextLeftNetPlayer(*b), 0);  // only the host keeps them
    // The local player stays with its id after the stop.
    SessionLock lock(*a);
    // Stopping ends the connection but does not clear localPlayers, so code that reads the list
    // must not take an entry for a sign of a running session.
    EXPECT_EQ((*a).localPlayers.back().id, alma);
}

TEST_F(NetSessionThree, TheLossOfTheHostEndsTheClients) {
    const auto start = std::chrono::steady_clock::now();
    StopNetSession(*host);
    // The stop has to end the host's worker promptly even though two clients are still connected.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Nobody stops a or b: each must notice the closed connection by itself, within one second.
    EXPECT_TRUE(Eventually([&] { return IsNetSessionRunning(*a) == 0 && IsNetSessionRunning(*b) == 0; }, 1000));
    EXPECT_EQ(CountNetPlayers(*a), 0);
    // Hosting again starts afresh.
    ASSERT_EQ(HostNetSession(*host, port), 1);
    // The same port can be hosted again at once, and the ids begin at 101 again instead of going
    // on after 105.
    EXPECT_EQ(CreateNetPlayer(*host, RtString("again")), 101);
}

TEST(NetSessionSockets, AStoppedSessionLeavesTheProgramsSocketsOpen) {
    // Starts of the socket layer are counted, and the last stop closes every socket. This start is
    // the program's own, so it must outlast whatever the session takes and gives back.
    ASSERT_EQ(NetStartCommand(), 1);
    std::uint16_t own = 0;
    const std::int32_t listening = qvxtest::ListenOnSomePort(own);
    ASSERT_GE(listening, 0);
    {
        OwnSession session;
        ASSERT_NE(qvxtest::HostOnSomePort(*session), 0);
        ASSERT_NE(qvxtest::HostOnSomePort(*session), 0);  // a second host resets the first
        StopNetSession(*session);
        // A second stop must not give back a start again: the count would fall to 0 and the
        // program's listening socket would be closed with it.
        StopNetSession(*session);
    }
    // The program's own listening socket still takes connections.
    const std::int32_t client = TcpConnect(qvxtest::Loopback(own));
    ASSERT_GE(client, 0);
    EXPECT_TRUE(Eventually([&] {
        // TcpAccept gives a negative result while no connection is pending, so it is polled. The
        // accepted slot is closed at once because only its arrival matters.
        const std::int32_t accepted = TcpAccept(listening, nullptr);
        if (accepted >= 0) CloseSocketSlot(accepted);
        return accepted >= 0;
    }));
    CloseSocketSlot(client);
    CloseSocketSlot(listening);
    NetStopCommand();
}

TEST(NetSessionSockets, AJoinThatFindsNoHostReleasesItsStart) {
    ASSERT_EQ(NetStartCommand(), 1);
    std::uint16_t own = 0, closed = 0;
    const std::int32_t listening = qvxtest::ListenOnSomePort(own);
    ASSERT_GE(listening, 0);
    // Opening and closing a listening socket yields a port number on which nothing listens.
    CloseSocketSlot(qvxtest::ListenOnSomePort(closed));
    {
        OwnSession session;
        EXPECT_EQ(qvxtest::Join(*session, closed), 0);
        // The failed join has already given its start back, so this stop must find none to
        // release.
        StopNetSession(*session);
    }
    // This connect works only while the program's socket still listens, that is, while the
    // program's start is still counted.
    const std::int32_t client = TcpConnect(qvxtest::Loopback(own));
    EXPECT_GE(client, 0);
    CloseSocketSlot(client);
    CloseSocketSlot(listening);
    NetStopCommand();
}

TEST(NetSessionSockets, AJoinThatGetsNoAnswerEndsIdleAfterItsWait) {
    ASSERT_EQ(NetStartCommand(), 1);
    std::uint16_t silent = 0;
    const std::int32_t listening = qvxtest::ListenOnSomePort(silent);  // takes connections, never answers
    ASSERT_GE(listening, 0);
    OwnSession session;
    // The wait comes to 5 seconds nominally, 250 times 20 ms; the check below only sets an upper
    // bound on it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(qvxtest::Join(*session, silent), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kJoinWaitEnds);
    EXPECT_EQ(IsNetSessionRunning(*session), 0);
    SessionLock lock(*session);
    // A join given up halfway must leave nothing behind: no server slot, no start still held and
    // no query player. A later stop would otherwise release something twice.
    EXPECT_EQ((*session).serverSlot, -1);
    EXPECT_FALSE((*session).holdsNetStart);
    EXPECT_TRUE((*session).localPlayers.empty());
    lock.Release();
    CloseSocketSlot(listening);
    NetStopCommand();
}

}  // namespace
