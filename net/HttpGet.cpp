// HTTP GET into a file or a text.
#include "net/HttpGet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "net/DownloadFile.h"
#include "net/HttpTransfer.h"
#include "net/NetErrorState.h"
#include "net/NetSockets.h"
#include "runtime/MemoryFiles.h"

namespace {

constexpr int kRequestBytes = 1024;
constexpr int kChunkBytes = 1023;
constexpr std::uint16_t kDefaultPort = 80;
// Real servers send headers of a few kilobytes; a longer one is no response
// worth waiting for, however long the server goes on.
constexpr int kMaxHeaderBytes = 64 * 1024;

constexpr char kHeaderTooLong[] = "HTTP response header longer than 65536 bytes";
constexpr char kHeaderEndedEarly[] = "HTTP response ended before its header did";
constexpr char kReceiveTimedOut[] = "HTTP receive timed out";

// Where the body goes; false stops the transfer as failed.
using BodyWriter = bool (*)(void* context, const char* bytes, int count);

bool HasControlCharacter(const char* text) {
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c) {
        if (*c < 0x20 || *c == 0x7F) return true;
    }
    return false;
}

// The request text, or 0 when a name is refused or it does not fit.
int BuildRequest(const char* host, const char* path, char (&request)[kRequestBytes]) {
    if (HasControlCharacter(host) || HasControlCharacter(path)) return 0;
    const int length =
        std::snprintf(request, sizeof request,
                      "GET %s HTTP/1.0\r\nHost:%s\r\nAccept: */*\r\nUser-Agent: Quorvix\r\n\r\n", path, host);
    return length > 0 && length < kRequestBytes ? length : 0;
}

// Finds the empty line that ends the header: CR is ignored, LF counts, any
// other byte starts a new line. The state carries over between chunks.
class HeaderEnd {
public:
    // The offset of the first body byte in the chunk, or count while the
    // header goes on.
    int Scan(const char* bytes, int count) {
        int i = 0;
        while (i < count && lineFeeds_ < 2) {
            if (bytes[i] != '\r') lineFeeds_ = bytes[i] == '\n' ? lineFeeds_ + 1 : 0;
            ++i;
        }
        length_ += i;
        return i;
    }
    bool Found() const { return lineFeeds_ == 2; }
    // The header's bytes so far, its empty line included.
    long Length() const { return length_; }

private:
    int lineFeeds_ = 0;
    long length_ = 0;
};

// Receives until the server closes; true when it closed after the header's
// end and every body byte was taken by write. A header too long, one that
// the close cuts short and a receive that timed out leave their own last error.
bool ReceiveBody(std::int32_t slot, BodyWriter write, void* context) {
    char chunk[kChunkBytes];
    HeaderEnd header;
    for (;;) {
        bool reset = false;
        const int received = SocketReceive(slot, chunk, kChunkBytes, false, &reset);
        if (received == 0 && !reset && !header.Found()) SetNetErrorText(kNetAbortedError, kHeaderEndedEarly);
        if (received == 0) return header.Found() && !reset;
        // The receive timeout of a blocking socket ends in a would-block
        // here, or in the timed-out code itself.
        if (received == -2 || (received < 0 && LastNetError() == kNetTimedOutError)) {
            SetNetErrorOrText(kNetTimedOutError, kReceiveTimedOut);
        }
        if (received < 0) return false;
        const int body = header.Found() ? 0 : header.Scan(chunk, received);
        if (header.Length() > kMaxHeaderBytes) {
            SetNetErrorText(kNetTooLongError, kHeaderTooLong);
            return false;
        }
        if (body < received && !write(context, chunk + body, received - body)) return false;
    }
}

bool RunHttpGet(const RtString& host, const RtString& path, RtInteger port, int timeoutMs, BodyWriter write,
                void* context) {
    char request[kRequestBytes];
    const int length = BuildRequest(host.buf, path.buf, request);
    if (length == 0 || !NetStart()) return false;
    const std::uint16_t portNumber = static_cast<std::uint16_t>(port & 0xFFFF);
    const NetAddress address = ResolveHost(host.buf, portNumber == 0 ? kDefaultPort : portNumber);
    const std::int32_t slot = address.IsNone() ? -1 : TcpConnect(address, timeoutMs);
    bool complete = false;
    if (slot >= 0) {
        SetSocketBlocking(slot, 1);
        SetSocketReceiveTimeout(slot, timeoutMs);
        complete = SocketSend(slot, request, length, nullptr) == length && ReceiveBody(slot, write, context);
        CloseSocketSlot(slot);
    }
    NetStop();
    return complete;
}

bool WriteToFile(void* file, const char* bytes, int count) {
    return static_cast<DownloadFile*>(file)->Write(bytes, count);
}

struct TextBody {
    std::string bytes;
    std::size_t limit;
};

// Keeps the first limit bytes of the body.
bool AppendToText(void* context, const char* bytes, int count) {
    TextBody& text = *static_cast<TextBody*>(context);
    const std::size_t room = text.limit - text.bytes.size();
    text.bytes.append(bytes, std::min(room, static_cast<std::size_t>(count)));
    return true;
}

}  // namespace

RtInteger HttpGetToFileWithin(const RtString& host, const RtString& path, RtInteger port,
                              const RtString& file, int timeoutMs) {
    if (IsMemoryFileName(file.buf)) return 0;
    DownloadFile out;
    if (!out.Create(file)) return 0;
    const bool complete = RunHttpGet(host, path, port, timeoutMs, WriteToFile, &out);
    return complete && out.Finish(file) ? 1 : 0;
}

RtString HttpGetToTextWithin(const RtString& host, const RtString& path, RtInteger port, RtInteger n,
                             int timeoutMs) {
    TextBody body{std::string(), static_cast<std::size_t>(n > 0 ? n : 0)};
    if (!RunHttpGet(host, path, port, timeoutMs, AppendToText, &body)) return RtString();
    return RtString(body.bytes.c_str());
}

RtInteger HttpGetToFile(const RtString& host, const RtString& path, RtInteger port, const RtString& file) {
    return HttpGetToFileWithin(host, path, port, file, kHttpTimeoutMs);
}

RtString HttpGetToText(const RtString& host, const RtString& path, RtInteger port, RtInteger n) {
    return HttpGetToTextWithin(host, path, port, n, kHttpTimeoutMs);
}
