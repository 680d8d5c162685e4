// The socket commands with the values a BASIC program gives them.
#include "net/SocketCommands.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Peers.h"
#include "net/NetSockets.h"

namespace {

using qvxtest::PeerPort;
using qvxtest::SendText;

// A label longer than names may have: it fails without asking any server.
const RtString kUnresolvable((std::string(70, 'x') + ".invalid").c_str());

// Each test has a start of its own, and the stop after it closes whatever sockets the test left
// open, so every test begins with an empty table.
class SocketCommands : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(NetStartCommand(), 1); }
    void TearDown() override { NetStopCommand(); }
};

TEST_F(SocketCommands, NamesResolveToHostOrderAddresses) {
    // The first part of the address is the highest byte: 127 is 0x7F and the final 1 is the lowest
    // byte.
    EXPECT_EQ(ResolveHostAddress("127.0.0.1"), 0x7F000001);
    EXPECT_EQ(CompareText(AddressToText(ResolveHostAddress("127.0.0.1")), "127.0.0.1"), 0);
    // 0xC0A80102 has its top bit set, which a signed 32-bit integer holds as a negative number.
    // The text must still come out as C0.A8.01.02, that is 192.168.1.2.
    EXPECT_EQ(CompareText(AddressToText(static_cast<RtInteger>(0xC0A80102u)), "192.168.1.2"), 0);
    EXPECT_EQ(ResolveHostAddress(kUnresolvable), -1);
    // Looking for a free slot does not reserve it, so the same number afterwards shows that the
    // failed connect kept none.
    const RtInteger free = FindFreeSocketSlot();
    EXPECT_EQ(TcpConnectByName(kUnresolvable, PeerPort("QVX_PEER_TCP")), -1);
    EXPECT_EQ(FindFreeSocketSlot(), free);
}

TEST_F(SocketCommands, ReceivedTextsHoldWhatCameAndNoMore) {
    // Of the port only the low 16 bits count.
    const RtInteger slot = TcpConnectByName("127.0.0.1", PeerPort("QVX_PEER_TCP") + 0x30000);
    ASSERT_GE(slot, 0) << GetNetErrorText();
    RtString text("left over");
    // -2 means that nothing has come yet on an open connection. The old text is cleared all the
    // same.
    EXPECT_EQ(SocketReceiveText(slot, text, 3), -2);
    EXPECT_EQ(text.length, 0u);

    EXPECT_EQ(SocketSendText(slot, ""), 0);
    EXPECT_EQ(SocketSendText(slot, "SAY hello\n"), 10);
    // From here on a receive waits up to 5 seconds, so the peer's answers need no polling.
    qvxtest::BlockFor(slot, 5000);
    // Of "hello" only 3 characters are taken; "lo" stays in the socket and must survive the counts
    // of 0 and less below.
    EXPECT_EQ(SocketReceiveText(slot, text, 3), 3);
    EXPECT_EQ(CompareText(text, "hel"), 0);
    EXPECT_EQ(text.length, 3u);
    // Counts of 0 or less receive nothing and give the empty text.
    for (RtInteger n : {0, -1, INT_MIN}) {
        text = "full";
        EXPECT_EQ(SocketReceiveText(slot, text, n), 0) << n;
        EXPECT_EQ(text.length, 0u) << n;
    }
    // A count that no buffer could hold takes what is there.
    EXPECT_EQ(SocketReceiveText(slot, text, INT_MAX), 2);
    EXPECT_EQ(CompareText(text, "lo"), 0);

    EXPECT_EQ(SocketSendText(slot, "CLOSE\n"), 6);
    text = "full";
    // 0 tells that the peer has closed, unlike the -2 for nothing yet.
    EXPECT_EQ(SocketReceiveText(slot, text, 10), 0);
    EXPECT_EQ(text.length, 0u);
    // The command gives 1 for a slot it closed and 0 for one already closed, unlike
    // CloseSocketSlot with its 0 and -1.
    EXPECT_EQ(CloseSocketCommand(slot), 1);
    EXPECT_EQ(CloseSocketCommand(slot), 0);
}

TEST_F(SocketCommands, UdpTextsGoToAHostOrderAddress) {
    // The low 16 bits of 0x10000 are 0, so the system picks the port.
    const RtInteger slot = UdpOpenCommand(0x10000);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(UdpSendText(slot, "datagram", 0x7F000001, PeerPort("QVX_PEER_UDP")), 8);
    qvxtest::BlockFor(slot, 5000);
    RtString text;
    // One datagram is one receive: 5 characters of "echo:" and 8 of "datagram" make 13, although
    // 100 were asked for.
    EXPECT_EQ(SocketReceiveText(slot, text, 100), 13);
    EXPECT_EQ(CompareText(text, "echo:datagram"), 0);
    EXPECT_EQ(CloseSocketCommand(slot), 1);
}

TEST_F(SocketCommands, AcceptFillsTheAddressOnlyOnSuccess) {
    std::uint16_t port = 0;
    const RtInteger listening = qvxtest::ListenOnSomePort(port);
    ASSERT_GE(listening, 0);
    RtInteger address = 12345;
    EXPECT_EQ(TcpAcceptCommand(listening, address), -1);
    EXPECT_EQ(address, 12345);
    const RtInteger control = TcpConnectByName("127.0.0.1", PeerPort("QVX_PEER_TCP"));
    ASSERT_TRUE(SendText(control, "DIAL " + std::to_string(port) + " hi\n"));
    RtInteger accepted = -1;
    // The accept does not wait, so it is tried up to 2000 times with 2 ms between, about 4 seconds
    // at least before it gives up.
    for (int tries = 0; tries < 2000 && accepted < 0; ++tries, ThreadSleep(2)) {
        accepted = TcpAcceptCommand(listening, address);
    }
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(CompareText(AddressToText(address), "127.0.0.1"), 0);
    const RtInteger udp = UdpOpenCommand(0);
    EXPECT_EQ(TcpAcceptCommand(udp, address), -1);
    // Accepting on a UDP slot is refused without an error number being recorded.
    EXPECT_EQ(qvxtest::LastErrorCode(), 0);
}

}  // namespace
