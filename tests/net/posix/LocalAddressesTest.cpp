// This host's own addresses, listed inside a network namespace that each test
// makes (unshare), with addresses of its own on its loopback interface and,
// in a mount namespace, a hosts file of its own. Python's getaddrinfo and
// iproute2 list the same addresses as the oracle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "NetNamespace.h"
#include "net/NetSession.h"
#include "net/NetSockets.h"
#include "net/SessionCommands.h"
#include "support/Scratch.h"

namespace {

using qvxtest::InNamespace;
using qvxtest::Output;
using qvxtest::RunInNamespace;

// "ip addr add" lines for the loopback interface.
std::string AddAddresses(const std::vector<std::string>& addresses) {
    std::string batch;
    for (const std::string& address : addresses) batch += "addr add " + address + "/32 dev lo\n";
    return "printf '" + batch + "' | ip -batch -\n";
}

// A hosts file that names this host by each of the addresses.
std::string HostsFile(const std::vector<std::string>& addresses) {
    std::string lines = "127.0.0.1 localhost\\n";
    for (const std::string& address : addresses) lines += address + " qvxhost\\n";
    const std::string hosts = qvxtest::ScratchDirectory().string() + "/hosts";
    return "hostname qvxhost\nprintf '" + lines + "' > " + hosts + "\nmount --bind " + hosts +
           " /etc/hosts\n";
}

const char* kUnlistedName = "hostname qvx-unlisted-host\n";

// What Python's getaddrinfo gives for this host's name, loopback left out,
// each address followed by "|".
std::string PythonHostAddresses() {
    return Output(
        "python3 -c 'import socket\n"
        "for a in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET, socket.SOCK_STREAM):\n"
        "    a[4][0].startswith(\"127.\") or print(a[4][0], end=\"|\")'");
}

// The interfaces' IPv4 addresses as iproute2 lists them.
std::vector<std::string> InterfaceAddresses() {
    std::vector<std::string> addresses;
    const std::string text = Output("ip -4 -o addr show");
    for (std::size_t at = text.find(" inet "); at != std::string::npos; at = text.find(" inet ", at + 1)) {
        const std::size_t start = at + 6;
        addresses.push_back(text.substr(start, text.find('/', start) - start));
    }
    return addresses;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1) {
        parts.push_back(text.substr(start, bar - start));
    }
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> addresses;
    for (int i = 0; i < count; ++i)
        addresses.push_back("10.20." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1));
    return addresses;
}

TEST(LocalAddresses, TheHostsOwnNameGivesItsAddressesButLoopback) {
    const std::vector<std::string> addresses = {"10.9.8.7", "127.0.1.1", "192.168.77.5"};
    if (!InNamespace())
        return RunInNamespace(AddAddresses({"10.9.8.7", "192.168.77.5"}) + HostsFile(addresses));
    int count = -1;
    const char* list = GetLocalAddressList(&count, "|");
    ASSERT_NE(list, nullptr);
    const std::string expected = PythonHostAddresses();
    EXPECT_EQ(list, expected);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(NetAddressToText(ResolveHost("", 80)), Split(expected)[0]);
    EXPECT_EQ(NetAddressPort(ResolveHost(nullptr, 80)), 80);
}

TEST(LocalAddresses, AnUnlistedNameFallsBackOnTheInterfacesLoopbackLast) {
    if (!InNamespace()) return RunInNamespace(AddAddresses({"10.9.8.7", "192.168.77.5"}) + kUnlistedName);
    int count = -1;
    const char* list = GetLocalAddressList(&count, "|");
    ASSERT_NE(list, nullptr);
    std::string expected;
    for (const std::string& address : InterfaceAddresses()) {
        if (address != "127.0.0.1") expected += address + "|";
    }
    EXPECT_EQ(list, expected + "127.0.0.1");
    EXPECT_EQ(count, 3);
    EXPECT_STREQ(NetAddressToText(ResolveHost("", 80)), "10.9.8.7");
}

TEST(LocalAddresses, OnlyLoopbackMeansThisHostIs127001) {
    if (!InNamespace()) return RunInNamespace(kUnlistedName);
    int count = -1;
    EXPECT_STREQ(GetLocalAddressList(&count, "|"), "127.0.0.1");
    EXPECT_EQ(count, 1);
    EXPECT_STREQ(NetAddressToText(ResolveHost("", 80)), "127.0.0.1");
}

// More addresses than the list's 2048 bytes hold: the list stops before its
// buffer's end, with whole entries only, in the system's order.
TEST(LocalAddresses, LongListsStopAtTheirBuffer) {
    const std::vector<std::string> addresses = Numbered(300);
    if (!InNamespace()) return RunInNamespace(AddAddresses(addresses) + HostsFile(addresses));
    int count = -1;
    const std::string list = GetLocalAddressList(&count, "|");
    const std::string all = PythonHostAddresses();
    ASSERT_GT(all.size(), 2047u);
    EXPECT_LE(list.size(), 2047u);
    EXPECT_GT(list.size(), 2000u);
    EXPECT_EQ(all.compare(0, list.size(), list), 0);
    EXPECT_EQ(list.back(), '|');
    EXPECT_EQ(count, static_cast<int>(Split(list).size()));
}

TEST(LocalAddresses, LongInterfaceListsStopAtTheirBuffer) {
    if (!InNamespace()) return RunInNamespace(AddAddresses(Numbered(300)) + kUnlistedName);
    int count = -1;
    const std::string list = GetLocalAddressList(&count, "|");
    EXPECT_LE(list.size(), 2047u);
    EXPECT_GT(list.size(), 2000u);
    std::vector<std::string> entries = Split(list);
    EXPECT_EQ(count, static_cast<int>(entries.size()));
    // Loopback comes last when there is room for it.
    if (entries.back() == "127.0.0.1") entries.pop_back();
    std::vector<std::string> all = InterfaceAddresses();
    all.erase(all.begin());  // 127.0.0.1
    ASSERT_LE(entries.size(), all.size());
    EXPECT_LT(entries.size(), all.size());
    EXPECT_TRUE(std::equal(entries.begin(), entries.end(), all.begin()));
}

// The session command's list: the addresses joined by "|", none after the last.
TEST(LocalAddresses, TheSessionCommandJoinsTheAddressesWithBars) {
    const std::vector<std::string> addresses = {"10.9.8.7", "192.168.77.5"};
    if (!InNamespace()) return RunInNamespace(AddAddresses(addresses) + HostsFile(addresses));
    std::string expected = PythonHostAddresses();
    ASSERT_FALSE(expected.empty());
    expected.pop_back();
    const RtString list = GetLocalAddresses();
    EXPECT_EQ(std::string(list.buf, list.length), expected);
}

// The interface list serves an unlisted name: loopback is then listed too.
TEST(LocalAddresses, TheSessionCommandOnlyOnLoopbackGivesIt) {
    if (!InNamespace()) return RunInNamespace(kUnlistedName);
    const RtString list = GetLocalAddresses();
    EXPECT_EQ(std::string(list.buf, list.length), "127.0.0.1");
}

// The host's own connection goes to this host's first address.
TEST(LocalAddresses, ASessionHostConnectsToItsFirstAddress) {
    const std::vector<std::string> addresses = {"10.9.8.7", "192.168.77.5"};
    if (!InNamespace()) return RunInNamespace(AddAddresses(addresses) + HostsFile(addresses));
    NetSession* session = CreateNetSession();
    ASSERT_EQ(HostNetSession(*session, 0), 1);  // the default port, free in this namespace
    EXPECT_EQ(CreateNetPlayer(*session, RtString("first")), 101);
    const std::string first = Split(PythonHostAddresses())[0];
    EXPECT_EQ(first, "10.9.8.7");
    EXPECT_NE(Output("ss -tn state established '( dport = :27910 )'").find(first + ":27910"), std::string::npos);
    CloseNetSession(*session);
    delete session;
}

}  // namespace
