// A host and two clients in processes of their own: each client is this
// program again, with the program's one session made and torn down as engine
// start-up and shutdown do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "SessionFixture.h"
#include "net/SessionCommands.h"
#include "support/Scratch.h"

namespace {

using qvxtest::NextText;

constexpr const char* kPortVariable = "QVX_SESSION_PORT";
constexpr const char* kNameVariable = "QVX_SESSION_NAME";
// A Windows child under Wine takes a while to start.
constexpr int kChildStartMs = 20000;

TEST(NetSessionProcesses, AHostAndTwoClientProcessesTalkAndLeave) {
    qvxtest::OwnSession host;
    const RtInteger port = qvxtest::HostOnSomePort(*host);
    ASSERT_NE(port, 0);
    const RtInteger hana = CreateNetPlayer(*host, RtString("hana"));
    qvxtest::SetChildVariable(kPortVariable, std::to_string(port));
    std::vector<qvxtest::ChildProcess> children;
    for (const char* name : {"uno", "duo"}) {
        qvxtest::SetChildVariable(kNameVariable, name);
        // Each child's scratch folders below this test's own.
        qvxtest::SetChildVariable("QVX_SCRATCH_ROOT", (qvxtest::ScratchDirectory() / name).string());
        children.push_back(qvxtest::StartTestChild("DISABLED_NetSessionChild.*"));
        ASSERT_NE(children.back(), -1);
    }
    EXPECT_TRUE(qvxtest::Eventually([&] { return CountNetPlayers(*host) == 3; }, kChildStartMs));
    ASSERT_EQ(SendNetText(*host, hana, 0, RtString("go")), 1);
    std::vector<std::string> heard{NextText(*host, hana), NextText(*host, hana)};
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"duo here", "uno here"}));
    for (const qvxtest::ChildProcess child : children) EXPECT_EQ(qvxtest::WaitTestChild(child, kChildStartMs), 0);
    // Each child's shutdown removed its player and its query player.
    EXPECT_TRUE(qvxtest::Eventually([&] { return CountNetPlayers(*host) == 1; }));
    EXPECT_EQ(qvxtest::LeftIds(*host).size(), 4u);
}

// Run only by the test above, in a process of its own.
TEST(DISABLED_NetSessionChild, JoinsHearsTheHostAndTheOtherClientAndEnds) {
    const char* port = std::getenv(kPortVariable);
    const char* name = std::getenv(kNameVariable);
    ASSERT_NE(port, nullptr);
    ASSERT_NE(name, nullptr);
    EngineSession = CreateNetSession();
    ASSERT_EQ(JoinNetSession(RtString("127.0.0.1"), std::atoi(port)), 1);
    const RtInteger me = CreateNetPlayer(RtString(name));
    ASSERT_NE(me, 0);
    EXPECT_EQ(NextText(*EngineSession, me, 10000), "go");
    EXPECT_EQ(GetLastNetSender(), 101);
    ASSERT_EQ(SendNetText(me, 0, RtString((std::string(name) + " here").c_str())), 1);
    // The other client's text, never this one's own.
    const std::string other = NextText(*EngineSession, me, 10000);
    EXPECT_TRUE(other == "uno here" || other == "duo here") << other;
    EXPECT_NE(other, std::string(name) + " here");
    CloseNetSession(*EngineSession);
    delete EngineSession;
    EngineSession = nullptr;
}

}  // namespace
