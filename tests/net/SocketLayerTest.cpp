// The socket layer against peers on Python's socket module.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Peers.h"
#include "net/NetErrorState.h"
#include "net/NetSockets.h"
#include "net/Thread.h"

#ifdef _WIN32
#include <winsock2.h>
constexpr int kTimedOutError = WSAETIMEDOUT;
constexpr int kTableFullError = 8;
#else
#include <sys/resource.h>
constexpr int kTimedOutError = ETIMEDOUT;
// A full table is the layer's own refusal and no failed system call, yet it is reported through an
// error number like any other failure.
constexpr int kTableFullError = ENOMEM;
#endif

namespace {

using qvxtest::ConnectToCommandPeer;
using qvxtest::kResetError;
using qvxtest::LastErrorCode;
using qvxtest::Loopback;
using qvxtest::PeerPort;
using qvxtest::ReceiveText;
using qvxtest::SendText;

#ifndef _WIN32
// The system's text for an error number as Python gives it.
std::string PythonErrorText(int error) {
    // The expected text comes from another program, so the test does not repeat the layer's own
    // way of getting it. The empty end keeps print from adding a line break, which would spoil the
    // comparison.
    const std::string command =
        "python3 -c 'import os; print(os.strerror(" + std::to_string(error) + "), end=\"\")'";
    std::string text;
    FILE* python = popen(command.c_str(), "r");
    // Without Python the text stays empty, and the comparison that uses it fails.
    if (python == nullptr) return text;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, python)) > 0;) text.append(buffer, n);
    pclose(python);
    return text;
}
#endif

// The stop in TearDown closes all sockets of a test, so each test starts with slot 0 free. The
// test of the full table depends on that.
class SocketLayer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(NetStart()); }
    void TearDown() override { NetStop(); }
};

TEST(NetAddress, TextAndNumbersOfAnAddress) {
    struct Case {
        int b0, b1, b2, b3;
        std::uint16_t port;
        const char* text;
        std::uint32_t ip;
    };
    const Case cases[] = {
        {1, 0, 0, 127, 80, "127.0.0.1", 0x7F000001u},
        {4, 3, 2, 1, 27910, "1.2.3.4", 0x01020304u},
        {255, 255, 255, 255, 65535, "255.255.255.255", 0xFFFFFFFFu},
        {0, 0, 0, 0, 0, "0.0.0.0", 0},
    };
    for (const Case& c : cases) {
        const NetAddress address = MakeNetAddress(c.b0, c.b1, c.b2, c.b3, c.port);
        EXPECT_STREQ(NetAddressToText(address), c.text);
        EXPECT_EQ(NetAddressIp(address), c.ip) << c.text;
        EXPECT_EQ(NetAddressPort(address), c.port) << c.text;
    }
    // Address and port both 0 stand for no address at all, which the connect and send tests below
    // expect to be refused.
    EXPECT_TRUE(MakeNetAddress(0, 0, 0, 0, 0).IsNone());
}

TEST_F(SocketLayer, TcpSendsAndReceivesWithAPeer) {
    const std::int32_t slot = ConnectToCommandPeer();
    ASSERT_GE(slot, 0) << GetNetErrorText();
    ASSERT_TRUE(SendText(slot, "SAY hello, peer\n"));
    char buffer[11];
    qvxtest::BlockFor(slot, 5000);
    // With true as its fourth argument the receive goes on until the count is reached, here the 11
    // characters of "hello, peer", even if they come in pieces.
    EXPECT_EQ(SocketReceive(slot, buffer, 11, true), 11);
    EXPECT_EQ(std::string(buffer, 11), "hello, peer");
    SetSocketBlocking(slot, 0);
    // Without blocking, an open connection with nothing to read gives -2, not 0, which is kept for
    // a closed peer.
    EXPECT_EQ(SocketReceive(slot, buffer, sizeof buffer, false), -2);
    EXPECT_EQ(SocketSend(slot, buffer, 0, nullptr), 0);
    EXPECT_EQ(SocketSend(slot, buffer, -3, nullptr), 0);
    EXPECT_EQ(CloseSocketSlot(slot), 0);
    // The slot number is stale after the close and must be refused, not used with an old socket.
    EXPECT_EQ(SocketSend(slot, "x", 1, nullptr), -1);
}

TEST_F(SocketLayer, LargeTransfersGoWholeBothWays) {
    const std::int32_t slot = ConnectToCommandPeer();
    ASSERT_GE(slot, 0);
    std::string data(3 << 20, '\0');
    // The second term shifts the pattern every 251 bytes, so it does not simply repeat every 256,
    // and a lost, doubled or moved block shows in the comparison.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 251);
    // More than the socket buffers hold: the send goes on through would-block
    // results, and so does the receive once the first bytes came.
    ASSERT_TRUE(SendText(slot, "ECHO " + std::to_string(data.size()) + "\n"));
    ASSERT_TRUE(SendText(slot, data));
    std::string got(data.size(), '\0');
    char first = 0;
    // Even a receive that is to fill its buffer gives -2 while no byte has come. The first byte is
    // therefore polled for alone, for 5000 rounds of 2 ms, and the rest is then read in one call.
    for (int tries = 0; tries < 5000 && SocketReceive(slot, &first, 1, true) == -2; ++tries) ThreadSleep(2);
    EXPECT_EQ(first, data[0]);
    EXPECT_EQ(SocketReceive(slot, got.data() + 1, static_cast<int>(got.size() - 1), true),
              static_cast<int>(got.size() - 1));
    got[0] = first;
    EXPECT_TRUE(got == data);
    char byte;
    EXPECT_EQ(SocketReceive(slot, &byte, 0, true), 0);
    // -2 here means that the echo had exactly the length sent and that the connection is still
    // open.
    EXPECT_EQ(SocketReceive(slot, &byte, 1, true), -2);
    CloseSocketSlot(slot);
}

TEST_F(SocketLayer, APeerThatClosesOrResetsGivesZeroAndTellsWhich) {
    const std::int32_t closing = ConnectToCommandPeer();
    const std::int32_t resetting = ConnectToCommandPeer();
    ASSERT_GE(closing, 0);
    ASSERT_GE(resetting, 0);
    ASSERT_TRUE(SendText(closing, "SAY bye\nCLOSE\n"));
    ASSERT_TRUE(SendText(resetting, "RESET\n"));
    EXPECT_EQ(ReceiveText(closing, 100), "bye");
    char buffer[16];
    // It starts as true to show that an orderly close sets it to false and does not merely leave
    // it alone.
    bool reset = true;
    EXPECT_EQ(SocketReceive(closing, buffer, sizeof buffer, false, &reset), 0);
    EXPECT_FALSE(reset);

    qvxtest::BlockFor(resetting, 5000);
    // The result is 0 for a reset as well, so a caller that has to tell the two apart must look at
    // the flag.
    EXPECT_EQ(SocketReceive(resetting, buffer, sizeof buffer, false, &reset), 0);
    EXPECT_TRUE(reset);
    EXPECT_EQ(LastErrorCode(), kResetError) << GetNetErrorText();
    CloseSocketSlot(closing);
    EXPECT_EQ(CloseSocketSlot(resetting), 0);
    EXPECT_EQ(LastErrorCode(), kResetError) << "the close kept the reset: " << GetNetErrorText();
}

TEST_F(SocketLayer, ABlockingReceiveGivesUpAfterItsTimeout) {
    const std::int32_t slot = ConnectToCommandPeer();
    ASSERT_GE(slot, 0);
    // The time limit belongs to the slot: it ends the first receive below and still holds for the
    // second.
    qvxtest::BlockFor(slot, 200);
    char byte = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_LT(SocketReceive(slot, &byte, 1, false), 0);
    // The bound lies below the 200 ms set, which leaves room for coarse timers but still catches a
    // receive that returns at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    ASSERT_TRUE(SendText(slot, "SAY x\n"));
    // Running into the time limit does not harm the connection: the next receive works as usual.
    EXPECT_EQ(SocketReceive(slot, &byte, 1, false), 1);
    EXPECT_EQ(byte, 'x');
    CloseSocketSlot(slot);
}

TEST_F(SocketLayer, AcceptsAPeerAndReportsItsAddress) {
    std::uint16_t port = 0;
    const std::int32_t listening = qvxtest::ListenOnSomePort(port);
    ASSERT_GE(listening, 0) << GetNetErrorText();
    // The made-up address shows whether a failed accept writes to it.
    NetAddress peer = MakeNetAddress(9, 9, 9, 9, 9);
    EXPECT_EQ(TcpAccept(listening, &peer), -1);
    EXPECT_EQ(NetAddressIp(peer), 0x09090909u) << "left alone while nothing is pending";

    const std::int32_t control = ConnectToCommandPeer();
    ASSERT_GE(control, 0);
    ASSERT_TRUE(SendText(control, "DIAL " + std::to_string(port) + " dialled\n"));
    // The peer reports the port it dialled from. 11 characters have room for "FROM " and the five
    // digits of the largest port.
    const std::string from = ReceiveText(control, 11);
    // Finding "FROM " at position 0 means that the text begins with it. The check has to come
    // first, as substr(5) throws on a shorter text.
    ASSERT_EQ(from.rfind("FROM ", 0), 0u) << from;
    std::int32_t accepted = -1;
    for (int tries = 0; tries < 2000 && accepted < 0; ++tries, ThreadSleep(2))
        accepted = TcpAccept(listening, &peer);
    ASSERT_GE(accepted, 0);
    EXPECT_STREQ(NetAddressToText(peer), "127.0.0.1");
    // The port reported by the accept must be the one the peer saw on its own end.
    EXPECT_EQ(NetAddressPort(peer), std::stoi(from.substr(5)));
    EXPECT_EQ(ReceiveText(accepted, 7), "dialled");
    CloseSocketSlot(accepted);
    CloseSocketSlot(control);
    CloseSocketSlot(listening);
}

TEST_F(SocketLayer, UdpDatagramsGoToTheGivenAddress) {
    const std::int32_t slot = UdpOpen(0);
    ASSERT_GE(slot, 0) << GetNetErrorText();
    const NetAddress peer = Loopback(PeerPort("QVX_PEER_UDP"));
    // A UDP slot has no fixed partner, so a send fails both with a null address and with an empty
    // one.
    EXPECT_EQ(SocketSend(slot, "ping", 4, nullptr), -1);
    const NetAddress none;
    EXPECT_EQ(SocketSend(slot, "ping", 4, &none), -1);
    // A length of 0 sends no datagram even with a valid address, so the first echo to arrive
    // belongs to "ping".
    EXPECT_EQ(SocketSend(slot, "ping", 0, &peer), 0);
    EXPECT_EQ(SocketSend(slot, "ping", 4, &peer), 4);
    EXPECT_EQ(ReceiveText(slot, 9), "echo:ping");
    EXPECT_EQ(CloseSocketSlot(slot), 0);
    // The slot is free again at once.
    EXPECT_EQ(UdpOpen(0), slot);
}

TEST_F(SocketLayer, AFailedBindLeavesTheSlotFree) {
    const std::int32_t free = FindFreeSocketSlot();
    // The peer holds its port without address reuse.
    EXPECT_EQ(UdpOpen(PeerPort("QVX_PEER_UDP")), -1);
    EXPECT_EQ(FindFreeSocketSlot(), free);
    EXPECT_EQ(UdpOpen(0), free);
}

TEST_F(SocketLayer, ConnectsFailWithoutAnAddressARefusalOrInTime) {
    const std::int32_t free = FindFreeSocketSlot();
    // A copy is kept, so that the texts are compared and not two pointers to the same characters.
    const std::string before = GetNetErrorText();
    EXPECT_EQ(TcpConnect(NetAddress{}), -1);
    EXPECT_EQ(GetNetErrorText(), before) << "no socket was made";
    EXPECT_EQ(FindFreeSocketSlot(), free);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TcpConnect(Loopback(PeerPort("QVX_PEER_BACKLOG")), 300), -1);
    EXPECT_EQ(LastErrorCode(), kTimedOutError) << GetNetErrorText();
    // The connect must end by its own limit of 300 ms. The wide bound allows for a slow machine
    // while still catching a connect that leaves the waiting to the system.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(FindFreeSocketSlot(), free);
}

TEST_F(SocketLayer, SlotNumbersOutsideTheTableAreRefused) {
    char byte = 0;
    // kSocketSlots is the first number past the end, and -1 is what a failed open returns, so a
    // caller that did not check its result lands here as well.
    for (std::int32_t slot : {-1, kSocketSlots, 1 << 30}) {
        EXPECT_EQ(CloseSocketSlot(slot), -1);
        EXPECT_EQ(SocketSend(slot, "x", 1, nullptr), -1);
        EXPECT_EQ(SocketReceive(slot, &byte, 1, false), -1);
        EXPECT_EQ(TcpAccept(slot, nullptr), -1);
    }
}

TEST_F(SocketLayer, AFullTableRefusesEveryNewSocket) {
#ifndef _WIN32
    rlimit files;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    // Each slot takes a file descriptor, and the usual soft limit may be lower than the table
    // needs. A process may raise that limit itself, but not above rlim_max.
    if (files.rlim_cur < 2 * kSocketSlots) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, 2 * kSocketSlots);
        setrlimit(RLIMIT_NOFILE, &files);
    }
#endif
    std::uint16_t port = 0;
    const std::int32_t listening = qvxtest::ListenOnSomePort(port);
    // The test counts on slots 0 and 1 for these two sockets, since the loop below fills the table
    // from slot 2 on and checks each number.
    ASSERT_EQ(listening, 0);
    const std::int32_t control = ConnectToCommandPeer();
    ASSERT_EQ(control, 1);
    ASSERT_TRUE(SendText(control, "DIAL " + std::to_string(port) + " x\n"));
    // The peer's answer shows that its connection to the listening socket was made while the table
    // still had room.
    ASSERT_EQ(ReceiveText(control, 5), "FROM ");
    for (std::int32_t slot = 2; slot < kSocketSlots; ++slot) ASSERT_EQ(UdpOpen(0), slot) << GetNetErrorText();

    EXPECT_EQ(FindFreeSocketSlot(), -1);
    EXPECT_EQ(TcpListen(0), -1);
    EXPECT_EQ(LastErrorCode(), kTableFullError);
    // The error text begins with the number, which is what atoi reads from it.
    EXPECT_EQ(std::atoi(GetNetErrorText()), kTableFullError) << GetNetErrorText();
#ifndef _WIN32
    EXPECT_EQ(GetNetErrorText(), "12 " + PythonErrorText(ENOMEM));
#endif
    EXPECT_EQ(UdpOpen(0), -1);
    EXPECT_EQ(TcpConnect(Loopback(PeerPort("QVX_PEER_TCP"))), -1);
    EXPECT_EQ(LastErrorCode(), kTableFullError);
    std::int32_t accepted = -1;
    for (int tries = 0; tries < 500 && LastErrorCode() != kTableFullError; ++tries, ThreadSleep(2)) {
        accepted = TcpAccept(listening, nullptr);
    }
    EXPECT_EQ(accepted, -1);
    EXPECT_EQ(LastErrorCode(), kTableFullError);

    // The lowest free slot is taken next.
    EXPECT_EQ(CloseSocketSlot(700), 0);
    EXPECT_EQ(CloseSocketSlot(300), 0);
    EXPECT_EQ(FindFreeSocketSlot(), 300);
    EXPECT_EQ(UdpOpen(0), 300);
    EXPECT_EQ(UdpOpen(0), 700);
}

TEST(SocketLayerStart, TheLastStopClosesEverySocket) {
    ASSERT_TRUE(NetStart());
    ASSERT_TRUE(NetStart());
    ASSERT_TRUE(NetStart());
    const std::int32_t slot = ConnectToCommandPeer();
    ASSERT_EQ(slot, 0);
    // The result is the number of starts still held: 3 starts less one leave 2, then 1, and the
    // sockets stay open until it reaches 0.
    EXPECT_EQ(NetStop(), 2);
    EXPECT_EQ(NetStop(), 1);
    EXPECT_TRUE(SendText(slot, "SAY still open\n"));
    EXPECT_EQ(ReceiveText(slot, 10), "still open");
    NetStop();
    EXPECT_EQ(FindFreeSocketSlot(), 0);
    // The number that was open before the last stop is now refused.
    EXPECT_EQ(SocketSend(slot, "x", 1, nullptr), -1);
    // One stop more than starts leaves the count at 0.
    NetStop();
    ASSERT_TRUE(NetStart());
    ASSERT_TRUE(NetStart());
    // Two starts less one stop give 1. Had the surplus stop taken the count to -1, the result here
    // would be 0.
    EXPECT_EQ(NetStop(), 1);
    NetStop();
}

}  // namespace
