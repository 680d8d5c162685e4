// The Python session peer of peers.py, written from the message tables and
// not from this code, joins a hosted session, talks and leaves; the bytes
// that crossed its connection are the tables' bytes exactly.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Peers.h"
#include "SessionFixture.h"
#include "WireBytes.h"
#include "net/NetSockets.h"
#include "net/SessionCommands.h"

namespace {

using qvxtest::Message;
using qvxtest::NextText;

// One answer line of the command peer, without its line end; a line that
// never ends says how long it was waited for.
std::string ReadLine(std::int32_t control) {
    const auto start = std::chrono::steady_clock::now();
    std::string line;
    while (line.empty() || line.back() != '\n') {
        const std::string more = qvxtest::ReceiveText(control, 1);
        if (more.empty()) {
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            return line + " <no line end: closed or silent, " + std::to_string(waited.count()) + " ms>";
        }
        line += more;
    }
    line.pop_back();
    return line;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

TEST(NetSessionPythonPeer, JoinsTalksAndLeavesInTheTablesBytes) {
    qvxtest::OwnSession host, a;
    const RtInteger port = qvxtest::HostOnSomePort(*host);
    ASSERT_NE(port, 0);
    const RtInteger hana = CreateNetPlayer(*host, RtString("hana"));
    ASSERT_EQ(qvxtest::Join(*a, port), 1);
    const RtInteger alma = CreateNetPlayer(*a, RtString("alma"));
    ASSERT_EQ(hana, 101);
    ASSERT_EQ(alma, 103);  // after a's query player

    const std::int32_t control = qvxtest::ConnectToCommandPeer();
    ASSERT_GE(control, 0);
    ASSERT_TRUE(qvxtest::SendText(control, "VISIT " + std::to_string(port) + " pyra\n"));
    ASSERT_EQ(ReadLine(control), "JOINED 104 3");
    EXPECT_EQ(CountNetPlayers(*host), 3);
    EXPECT_EQ(qvxtest::Text(GetNetPlayerName(*a, 104)), "pyra");

    ASSERT_EQ(SendNetText(*host, hana, 104, RtString("hello pyra")), 1);
    ASSERT_TRUE(qvxtest::SendText(control, "ANSWER\n"));
    EXPECT_EQ(ReadLine(control), "GOT 101 hello pyra");
    EXPECT_EQ(NextText(*a, alma), "hello from python");
    EXPECT_EQ(GetLastNetSender(), 104);
    EXPECT_EQ(NextText(*host, hana), "hello from python");
    EXPECT_EQ(NextText(*host, hana), "re: hello pyra");

    ASSERT_TRUE(qvxtest::SendText(control, "LEAVE\n"));
    const std::string capture = ReadLine(control);
    const std::string received = Message(2, 104, 0) + Message(101, 104, 0, qvxtest::Le16(3)) +
                                 Message(3, 104, 101, "hello pyra");
    const std::string sent = Message(1, 0, 0, qvxtest::JoinRecord("pyra")) + Message(101, 0, 104) +
                             Message(3, 0xFFFF, 104, "hello from python") + Message(3, 101, 104, "re: hello pyra") +
                             Message(4, 0, 104);
    EXPECT_EQ(capture, "CAPTURE " + Hex(received) + " " + Hex(sent));
    EXPECT_TRUE(qvxtest::Eventually([&] { return NextLeftNetPlayer(*host) == 104; }));
    EXPECT_EQ(CountNetPlayers(*host), 2);
    CloseSocketSlot(control);
}

}  // namespace
