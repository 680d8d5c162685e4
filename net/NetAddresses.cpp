// Addresses: making and showing them, resolving names, this host's own
// addresses, and the last error as text.
//
// Every text is built with bounded appends into the layer's own buffers, so
// no list of addresses, however long, writes past its buffer.
#include <cstdio>
#include <cstring>

#include "net/NetErrorState.h"
#include "net/NetSockets.h"
#include "net/SocketSystem.h"

namespace {

// Converts between numbers used in arithmetic and the network-order fields that NetAddress stores,
// and turns lookups into lists or single addresses. SystemResolve hands its addresses to a
// callback: ListAddress collects them for GetLocalAddressList, KeepFirst keeps one for
// ResolveHost, which itself asks for the local list when it gets no name. Address, list and error
// texts are built in static buffers without a lock, so a later call for the same kind of text
// overwrites the earlier result.
constexpr int kAddressTextBytes = 32;
constexpr int kAddressListBytes = 2048;
constexpr int kHostNameBytes = 128;
constexpr int kErrorTextBytes = 512;

char g_addressText[kAddressTextBytes];
char g_addressList[kAddressListBytes];
char g_errorText[kErrorTextBytes];

std::uint32_t ToHost(std::uint32_t ip) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&ip);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

std::uint32_t ToNetwork(std::uint32_t value) {
    std::uint32_t ip;
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                               static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    std::memcpy(&ip, b, 4);
    return ip;
}

std::uint16_t PortToNetwork(std::uint16_t port) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(port >> 8), static_cast<std::uint8_t>(port)};
    std::uint16_t value;
    std::memcpy(&value, b, 2);
    return value;
}

void FormatAddress(std::uint32_t ip, char (&text)[kAddressTextBytes]) {
    const std::uint32_t host = ToHost(ip);
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", host >> 24, host >> 16 & 0xFF, host >> 8 & 0xFF,
                  host & 0xFF);
}

// The addresses that the host's name resolves to, as GetLocalAddressList
// lists them; the running total counts every address, skipped ones too.
struct AddressListing {
    const char* separator;
    int count = 0;
    std::size_t total = 0;
    bool full = false;
};

void ListAddress(void* context, std::uint32_t ip) {
    AddressListing& listing = *static_cast<AddressListing*>(context);
    if (listing.full) return;
    char text[kAddressTextBytes];
    FormatAddress(ip, text);
    // Counted before the loopback test below, so skipped addresses use up room as well. With a
    // one-character separator the longest address adds 16, and 127 of them (2032) fit under the
    // limit of 2047.
    listing.total += std::strlen(text) + std::strlen(listing.separator);
    if (listing.total > kAddressListBytes - 1) {
        listing.full = true;
        return;
    }
    if (std::strncmp(text, "127.", 4) == 0) return;
    ++listing.count;
    std::strcat(g_addressList, text);
    std::strcat(g_addressList, listing.separator);
}

struct FirstAddress {
    bool found = false;
    std::uint32_t ip = 0;
};

void KeepFirst(void* context, std::uint32_t ip) {
    FirstAddress& first = *static_cast<FirstAddress*>(context);
    if (first.found) return;
    first.found = true;
    first.ip = ip;
}

}  // namespace

// b3 is the leading number and each part is cut to its low 8 bits: (1, 0, 0, 127) makes the value
// 0x7F000001, shown as 127.0.0.1.
NetAddress MakeNetAddress(int b0, int b1, int b2, int b3, std::uint16_t port) {
    const std::uint32_t host =
        static_cast<std::uint32_t>(b3 & 0xFF) << 24 | static_cast<std::uint32_t>(b2 & 0xFF) << 16 |
        static_cast<std::uint32_t>(b1 & 0xFF) << 8 | static_cast<std::uint32_t>(b0 & 0xFF);
    return NetAddress{ToNetwork(host), PortToNetwork(port)};
}

const char* NetAddressToText(NetAddress address) {
    FormatAddress(address.ip, g_addressText);
    return g_addressText;
}

std::uint32_t NetAddressIp(NetAddress address) { return ToHost(address.ip); }

// Puts the two stored bytes back together, high byte first: 27910 is stored as 0x6D, 0x06 and
// comes back as 0x6D06.
std::uint16_t NetAddressPort(NetAddress address) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&address.port);
    return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
}

const char* GetLocalAddressList(int* count, const char* separator) {
    *count = 0;
    // ListAddress appends with strcat, so the text of an earlier call must go first.
    g_addressList[0] = '\0';
    if (separator == nullptr) separator = "";
    char name[kHostNameBytes];
    if (!SystemHostName(name, sizeof name)) {
        ReadNetError();
        return nullptr;
    }
    AddressListing listing{separator};
    if (!SystemResolve(name, ListAddress, &listing)) {
        ReadNetError();
        return SystemLocalAddressFallback(g_addressList, kAddressListBytes, count, separator);
    }
    *count = listing.count;
    return g_addressList;
}

NetAddress ResolveHost(const char* name, std::uint16_t port) {
    char first[kAddressListBytes];
    if (name == nullptr || name[0] == '\0') {
        int count = 0;
        const char* list = GetLocalAddressList(&count, "\n");
        name = "127.0.0.1";
        if (list != nullptr && count != 0) {
            std::snprintf(first, sizeof first, "%s", list);
            first[std::strcspn(first, "\n")] = '\0';
            // Only the first entry is tried, and a non-empty name takes this inner call straight
            // to the lookup. When it fails, the loopback address set above is resolved instead.
            const NetAddress local = ResolveHost(first, port);
            if (!local.IsNone()) return local;
        }
    }
    FirstAddress found;
    if (!SystemResolve(name, KeepFirst, &found) || !found.found) {
        ReadNetError();
        return NetAddress{};
    }
    return NetAddress{found.ip, PortToNetwork(port)};
}

void SetNetErrorOrText(int error, const char* text) {
    char message[kErrorTextBytes - 16];
    SystemErrorText(error, message, sizeof message);
    SetNetErrorText(error, message[0] == '\0' ? text : nullptr);
}

const char* GetNetErrorText() {
    const int error = LastNetError();
    // 16 bytes less than g_errorText: the longest code (11 characters), a space, 495 characters of
    // text and the zero make 508 of its 512 bytes.
    char message[kErrorTextBytes - 16];
    if (const char* own = LastNetErrorText()) {
        std::snprintf(message, sizeof message, "%s", own);
    } else {
        SystemErrorText(error, message, sizeof message);
    }
    // Without a text the code is not shown either: the caller gets an empty string.
    if (message[0] == '\0') return "";
    std::snprintf(g_errorText, sizeof g_errorText, "%d %s", error, message);
    return g_errorText;
}
