// HTTP GET against python3 -m http.server and scripted servers of peers.py.
#include "net/HttpGet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Peers.h"
#include "net/HttpTransfer.h"
#include "net/NetSockets.h"
#include "runtime/FilesTestSupport.h"

namespace {

using qvxtest::PeerPort;
using qvxtest::ReadDiskFile;
using qvxtest::WriteDiskFile;

// Each test fetches over loopback through the file and text forms of the HTTP get, then compares
// the result, the last network error and the working folder with what the case expects. Content
// tests first put a file in the folder of the plain web server, while malformed, cut or silent
// answers come from the scripted server, chosen by path. The ports and that folder come from
// environment variables, so the peers must be running before a test starts. The tests share the
// working folder and the last network error, which is why many expectations are read straight
// after the call they check.
const RtString kHost("127.0.0.1");

// Copies by the stored length, not up to a zero byte, so a zero inside the text would show in a
// comparison.
std::string Text(const RtString& text) { return std::string(text.buf, text.length); }

// Requests the scripted server has answered so far.
int ScriptedRequests() {
    // The count is itself fetched over HTTP. Comparing two counts works only because the server
    // leaves the /count requests out. A failed fetch gives the empty text, which atoi turns into
    // 0.
    return std::atoi(HttpGetToText(kHost, "/count", PeerPort("QVX_PEER_HTTP"), 100).buf);
}

// A file that http.server serves at "/<name>".
void Serve(const std::string& name, const std::string& bytes) {
    // ASSERT_NE returns from this function only, so without the variable the calling test is
    // marked failed but still runs on.
    const char* root = std::getenv("QVX_HTTP_ROOT");
    ASSERT_NE(root, nullptr);
    WriteDiskFile(std::string(root) + "/" + name, bytes);
}

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // The low byte of i * 131 repeats every 256 bytes, and the shifted index changes it every 512:
    // byte 0 is 0 while byte 512 is 1. Neighbouring blocks therefore differ, and a lost or swapped
    // one breaks the comparison.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
    return bytes;
}

TEST(HttpGet, FetchesAFileFromHttpServer) {
    const std::string page = Pattern(300000);
    Serve("page.bin", page);
    const RtInteger port = PeerPort("QVX_HTTP_PORT");
    ASSERT_EQ(HttpGetToFile(kHost, "/page.bin", port, "got.bin"), 1) << GetNetErrorText();
    EXPECT_TRUE(ReadDiskFile("got.bin") == page);
    EXPECT_FALSE(std::filesystem::exists("got.bin.part"));
    // An error page is a body like any other.
    EXPECT_EQ(HttpGetToFile(kHost, "/missing.bin", port, "missing.html"), 1);
    EXPECT_NE(ReadDiskFile("missing.html").find("404"), std::string::npos);
}

TEST(HttpGet, TextsKeepTheFirstBytesOfTheBody) {
    Serve("words.txt", "the quick brown fox");
    const RtInteger port = PeerPort("QVX_HTTP_PORT");
    EXPECT_EQ(Text(HttpGetToText(kHost, "/words.txt", port, 1000)), "the quick brown fox");
    // The limit counts body bytes: 9 keeps "the quick" of 19. Zero and negative limits both give
    // the empty text.
    EXPECT_EQ(Text(HttpGetToText(kHost, "/words.txt", port, 9)), "the quick");
    EXPECT_EQ(Text(HttpGetToText(kHost, "/words.txt", port, 0)), "");
    EXPECT_EQ(Text(HttpGetToText(kHost, "/words.txt", port, -4)), "");
    const std::string page = Pattern(100000);
    Serve("long.bin", page);
    const RtString text = HttpGetToText(kHost, "/long.bin", port, 50000);
    EXPECT_EQ(Text(text), page.substr(0, std::min(page.find('\0'), std::size_t{50000})));
    // The text ends at the body's first zero byte.
    EXPECT_EQ(Text(HttpGetToText(kHost, "/zero", PeerPort("QVX_PEER_HTTP"), 100)), "before");
}

TEST(HttpGet, TheRequestIsAPlainHttp10Get) {
    // The peer sends back the request it received as the body, so the comparison covers each byte:
    // no space after "Host:", no port although it is not 80, and an empty line as the end.
    EXPECT_EQ(Text(HttpGetToText(kHost, "/request", PeerPort("QVX_PEER_HTTP"), 1000)),
              "GET /request HTTP/1.0\r\nHost:127.0.0.1\r\nAccept: */*\r\nUser-Agent: Quorvix\r\n\r\n");
}

TEST(HttpGet, TheHeaderEndIsFoundHoweverItComes) {
    const RtInteger port = PeerPort("QVX_PEER_HTTP");
    struct Case {
        const char* path;
        const char* body;
    };
    // In /bare-lf the header ends with bare line feeds and the body holds a CR LF pair twice. A
    // search for that sequence alone would cut the body down to "and more". /header-only shows
    // that an empty body is still a success, with an empty file written.
    const Case cases[] = {
        {"/split", "split body"},  // one byte per packet
        {"/bare-lf", "bare body\r\n\r\nand more"},
        {"/header-only", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HttpGetToFile(kHost, c.path, port, "body.txt"), 1) << c.path;
        EXPECT_EQ(ReadDiskFile("body.txt"), c.body) << c.path;
        EXPECT_EQ(Text(HttpGetToText(kHost, c.path, port, 100)), c.body) << c.path;
    }
}

// Each failure at once, the file left alone, and a last error that says
// what failed: the socket layer's own text where it has one.
TEST(HttpGet, ACutTransferIsAFailureThatSaysWhatFailedAndLeavesTheFileAlone) {
    const RtInteger port = PeerPort("QVX_PEER_HTTP");
    struct Case {
        const char* path;
        int timeoutMs;
        int error;
        std::string text;
    };
    // Only /stall has to wait for its limit, so it gets a short one of 500 ms. The others fail
    // through what the server sends or closes.
    const Case cases[] = {
        {"/reset", kHttpTimeoutMs, qvxtest::kResetError, qvxtest::SystemErrorText(qvxtest::kResetError)},
        {"/no-header-end", kHttpTimeoutMs, qvxtest::kAbortedError, "HTTP response ended before its header did"},
        {"/endless-header", kHttpTimeoutMs, qvxtest::kTooLongError, "HTTP response header longer than 65536 bytes"},
        // Wine has no text for the code.
        {"/stall", 500, qvxtest::kTimedOutError,
         qvxtest::SystemErrorText(qvxtest::kTimedOutError).empty() ? "HTTP receive timed out"
                                                                   : qvxtest::SystemErrorText(qvxtest::kTimedOutError)},
    };
    for (const Case& c : cases) {
        // The error text is the number, a space and the message, for example "104 Connection reset
        // by peer" for /reset on Linux.
        const std::string said = std::to_string(c.error) + " " + c.text;
        // Written anew for each case, so damage done by one case can't show up in the next.
        WriteDiskFile("kept.txt", "the old contents");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(HttpGetToFileWithin(kHost, c.path, port, "kept.txt", c.timeoutMs), 0) << c.path;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path;
        EXPECT_EQ(GetNetErrorText(), said) << c.path;
        EXPECT_EQ(ReadDiskFile("kept.txt"), "the old contents") << c.path;
        EXPECT_FALSE(std::filesystem::exists("kept.txt.part")) << c.path;
        // A failed fetch gives the same empty text as an empty body, so only the last error tells
        // them apart.
        EXPECT_EQ(Text(HttpGetToTextWithin(kHost, c.path, port, 100, c.timeoutMs)), "") << c.path;
        EXPECT_EQ(GetNetErrorText(), said) << c.path;
    }
}

// The names in the working folder.
std::set<std::string> FolderNames() {
    // A set, because directory iteration has no fixed order and the two listings must compare
    // equal.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(HttpGet, TheDownloadTakesNoFileOfTheUsersForItself) {
    Serve("save.bin", "the new save");
    WriteDiskFile("save.dat.part", "the user's own");
    WriteDiskFile("save.dat", "the old save");
    // Taken once both files exist, so replacing save.dat adds no name and any leftover does.
    const std::set<std::string> before = FolderNames();
    struct Case {
        const char* path;
        RtInteger port;
        RtInteger result;
        const char* target;
    };
    // The failing case runs first, while save.dat still holds the old contents that it must keep.
    const Case cases[] = {
        {"/reset", PeerPort("QVX_PEER_HTTP"), 0, "the old save"},
        {"/save.bin", PeerPort("QVX_HTTP_PORT"), 1, "the new save"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HttpGetToFile(kHost, c.path, c.port, "save.dat"), c.result) << c.path;
        EXPECT_EQ(ReadDiskFile("save.dat"), c.target) << c.path;
        EXPECT_EQ(ReadDiskFile("save.dat.part"), "the user's own") << c.path;
        EXPECT_EQ(FolderNames(), before) << c.path << ": no file left behind";
    }
#ifndef _WIN32
    // The file gets the mode of any file the program creates.
    std::ofstream("made.txt") << "made";
    // Comparing with a freshly made file instead of a fixed mode keeps the check independent of
    // the umask.
    const auto mode = [](const char* name) { return std::filesystem::status(name).permissions(); };
    EXPECT_EQ(mode("save.dat"), mode("made.txt"));
#endif
}

TEST(HttpGet, AResetTransferLeavesTheResetAsTheLastError) {
    const RtInteger port = PeerPort("QVX_PEER_HTTP");
    EXPECT_EQ(HttpGetToFile(kHost, "/reset", port, "reset.txt"), 0);
    // Whatever the call does after the reset, such as cleaning up, must not replace this code.
    EXPECT_EQ(LastNetError(), qvxtest::kResetError) << GetNetErrorText();
    EXPECT_EQ(Text(HttpGetToText(kHost, "/reset", port, 100)), "");
    EXPECT_EQ(LastNetError(), qvxtest::kResetError) << GetNetErrorText();
}

TEST(HttpGet, AServerThatDoesNotAnswerTheConnectTimesOut) {
    // The limit covers the connect too, not just the receives.
    EXPECT_EQ(HttpGetToFileWithin(kHost, "/", PeerPort("QVX_PEER_BACKLOG"), "none.txt", 300), 0);
    EXPECT_FALSE(std::filesystem::exists("none.txt"));
}

TEST(HttpGet, RefusedRequestsContactNoServer) {
    const RtInteger port = PeerPort("QVX_PEER_HTTP");
    // Taken before the refused calls. One request that got through would raise the later count.
    const int before = ScriptedRequests();
    EXPECT_EQ(HttpGetToFile(kHost, "/request", port, "mem://       4.       1"), 0);
    EXPECT_EQ(HttpGetToFile(kHost, "/request\r\nX-Injected: 1", port, "a.txt"), 0);
    EXPECT_EQ(HttpGetToFile("127.0.0.1\nX: 1", "/request", port, "a.txt"), 0);
    EXPECT_EQ(Text(HttpGetToText(kHost, "/a\tb", port, 100)), "");
    EXPECT_EQ(Text(HttpGetToText(kHost, ("/" + std::string(1000, 'p')).c_str(), port, 100)), "");
    EXPECT_EQ(ScriptedRequests(), before);
    EXPECT_FALSE(std::filesystem::exists("a.txt"));
}

TEST(HttpGet, AFailureLeavesTheSocketLayerAsItWas) {
    // A host name label may have at most 63 characters and .invalid is a reserved domain, so this
    // name can't resolve.
    const RtString unresolvable((std::string(70, 'x') + ".invalid").c_str());
    EXPECT_EQ(HttpGetToFile(unresolvable, "/", 80, "a.txt"), 0);
    ASSERT_TRUE(NetStart());
    ASSERT_TRUE(NetStart());
    // Stopping returns the starts still held: two starts less one stop leave 1, and a start leaked
    // by the download above would make it 2.
    EXPECT_EQ(NetStop(), 1) << "the failed download left a start behind";
    // Opened under the one remaining start. If the failed fetch below stopped the layer once too
    // often, this socket would close and the send would fail.
    const std::int32_t slot = TcpConnect(qvxtest::Loopback(PeerPort("QVX_PEER_TCP")));
    EXPECT_EQ(Text(HttpGetToText(unresolvable, "/", 80, 10)), "");
    EXPECT_TRUE(qvxtest::SendText(slot, "SAY open\n")) << "the program's own socket stays open";
    NetStop();
}

}  // namespace
