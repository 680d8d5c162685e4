// Port 0 of an HTTP GET is port 80: python3 -m http.server listens there
// inside a network namespace of the test's own, where port 80 is free.
#include <gtest/gtest.h>

#include <string>

#include "NetNamespace.h"
#include "net/HttpGet.h"

namespace {

TEST(HttpGetPort, PortZeroIsPort80) {
    if (!qvxtest::InNamespace()) {
        return qvxtest::RunInNamespace(
            "www=$(mktemp -d)\n"
            "printf 'port eighty' > $www/page.txt\n"
            "python3 -m http.server --bind 127.0.0.1 --directory $www 80 > /dev/null 2>&1 &\n"
            "server=$!\n"
            "i=0\n"
            "until python3 -c 'import socket; socket.create_connection((\"127.0.0.1\", 80)).close()' "
            "2>/dev/null; do\n"
            "    i=$((i + 1)); [ $i -lt 200 ] || exit 1; sleep 0.05\n"
            "done\n",
            "kill $server\nrm -rf $www\n");
    }
    const RtString text = HttpGetToText("127.0.0.1", "/page.txt", 0, 100);
    EXPECT_EQ(std::string(text.buf, text.length), "port eighty");
    // Of the port only the low 16 bits count.
    const RtString again = HttpGetToText("127.0.0.1", "/page.txt", 0x10000 + 80, 100);
    EXPECT_EQ(std::string(again.buf, again.length), "port eighty");
}

}  // namespace
