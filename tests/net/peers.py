#!/usr/bin/env python3
"""Runs a test program beside peers written on Python's socket module.

usage: peers.py COMMAND...

Every peer listens on 127.0.0.1 at a port the system picks; the program finds
the ports in its environment:
  QVX_PEER_TCP        line commands, one connection each:
                        SAY <text>        sends <text> (no line end)
                        ECHO <n>          reads n more bytes and sends them back
                        CLOSE             closes the connection
                        RESET             closes it with a reset, 0.2 s later
                        DIAL <port> <text>  connects to 127.0.0.1:<port>, sends
                                          <text>, answers "FROM <its port>\n"
                        VISIT <port> <name>  joins the session hosted at <port>
                                          as <name> (session_peer.py), asks for
                                          the count: "JOINED <id> <count>\n"
                        ANSWER            waits for a text, sends "hello from
                                          python" to all and "re: <text>" to
                                          its sender: "GOT <sender> <text>\n"
                        LEAVE             leaves the session: "CAPTURE <bytes
                                          received> <bytes sent>\n" in hex
  QVX_PEER_UDP        answers each datagram with "echo:" and the datagram
  QVX_PEER_BACKLOG    a listener whose backlog is full: connects hang
  QVX_PEER_HTTP       scripted HTTP responses chosen by the request's path
  QVX_HTTP_PORT       python3 -m http.server serving the folder QVX_HTTP_ROOT
The exit status is the program's.
"""
import ctypes
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

import session_peer

HOST = "127.0.0.1"


def listener(kind=socket.SOCK_STREAM, backlog=16):
    s = socket.socket(socket.AF_INET, kind)
    s.bind((HOST, 0))
    if kind == socket.SOCK_STREAM:
        s.listen(backlog)
    return s


def serve(server, handle):
    def loop():
        while True:
            connection, _ = server.accept()
            threading.Thread(target=handle, args=(connection,), daemon=True).start()
    threading.Thread(target=loop, daemon=True).start()


def reset(connection):
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    connection.close()


def read_exactly(reader, n):
    data = reader.read(n)
    return data if data is not None else b""


def visit(word, rest, visitor):
    """One session command for the visitor; the visitor and the answer."""
    if word == b"VISIT":
        port, _, name = rest.partition(b" ")
        visitor = session_peer.SessionPeer(int(port))
        joined = visitor.join(name.decode())
        return visitor, b"JOINED %d %d\n" % (joined, visitor.count())
    if word == b"ANSWER":
        kind, receiver, sender, text = visitor.receive()
        visitor.send(session_peer.TEXT, session_peer.ALL, visitor.id, b"hello from python")
        visitor.send(session_peer.TEXT, sender, visitor.id, b"re: " + text)
        return visitor, b"GOT %d %s\n" % (sender, text)
    visitor.leave()
    return None, b"CAPTURE %s %s\n" % (visitor.received.hex().encode(), visitor.sent.hex().encode())


def command_peer(connection):
    dialed = []
    visitor = None
    reader = connection.makefile("rb")
    try:
        for line in reader:
            word, _, rest = line.rstrip(b"\n").partition(b" ")
            if word in (b"VISIT", b"ANSWER", b"LEAVE"):
                try:
                    visitor, answer = visit(word, rest, visitor)
                except (OSError, EOFError, ValueError, AttributeError) as error:
                    answer = b"ERROR %s\n" % str(error).encode()
                connection.sendall(answer)
            elif word == b"SAY":
                connection.sendall(rest)
            elif word == b"ECHO":
                connection.sendall(read_exactly(reader, int(rest)))
            elif word == b"CLOSE":
                break
            elif word == b"RESET":
                time.sleep(0.2)  # the program waits in its receive by then
                reader.close()
                reset(connection)
                return
            elif word == b"DIAL":
                port, _, text = rest.partition(b" ")
                out = socket.create_connection((HOST, int(port)))
                out.sendall(text)
                dialed.append(out)
                connection.sendall(b"FROM %d\n" % out.getsockname()[1])
    except OSError:
        pass
    reader.close()
    connection.close()
    for out in dialed:
        out.close()


def udp_peer(server):
    def loop():
        while True:
            data, sender = server.recvfrom(65536)
            server.sendto(b"echo:" + data, sender)
    threading.Thread(target=loop, daemon=True).start()


def full_backlog():
    server = listener(backlog=0)
    held = []
    while True:
        c = socket.socket()
        c.settimeout(0.3)
        try:
            c.connect(server.getsockname())
        except OSError:
            c.close()
            break
        held.append(c)
    return server, held


def read_request(connection):
    request = b""
    while b"\r\n\r\n" not in request and b"\n\n" not in request:
        data = connection.recv(4096)
        if not data:
            break
        request += data
    return request


class Http:
    def __init__(self):
        self.requests = 0
        self.lock = threading.Lock()

    def handle(self, connection):
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        request = read_request(connection)
        path = request.split(b" ")[1] if request.count(b" ") >= 2 else b""
        with self.lock:
            served = self.requests
            if path != b"/count":
                self.requests += 1
        header = b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n"
        try:
            if path == b"/split":
                for byte in b"HTTP/1.0 200 OK\r\nX-Split: 1\r\n\r\nsplit body":
                    connection.sendall(bytes([byte]))
                    time.sleep(0.003)
            elif path == b"/bare-lf":
                connection.sendall(b"HTTP/1.0 200 OK\nContent-Type: text/plain\n\nbare body\r\n\r\nand more")
            elif path == b"/header-only":
                connection.sendall(b"HTTP/1.0 204 No Content\r\nX-Empty: 1\r\n\r\n")
            elif path == b"/no-header-end":
                connection.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/pl")
            elif path == b"/endless-header":
                line = b"X-Filler: " + b"x" * 100 + b"\r\n"
                connection.sendall(b"HTTP/1.0 200 OK\r\n" + line * (1000000 // len(line)))
                time.sleep(10)
            elif path == b"/reset":
                connection.sendall(header + b"the first half")
                time.sleep(0.2)
                reset(connection)
                return
            elif path == b"/stall":
                connection.sendall(header + b"the first half")
                time.sleep(30)
            elif path == b"/request":
                connection.sendall(header + request)
            elif path == b"/zero":
                connection.sendall(header + b"before\0after")
            elif path == b"/count":
                connection.sendall(header + b"%d" % served)
            else:
                connection.sendall(b"HTTP/1.0 404 Not Found\r\n\r\nno such page")
        except OSError:
            pass
        connection.close()


def end_with_parent():
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def http_server(root):
    server = subprocess.Popen(
        [sys.executable, "-u", "-m", "http.server", "--bind", HOST, "--directory", root, "0"],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
    line = server.stdout.readline().decode()
    port = int(line.split(" port ")[1].split()[0])
    return server, port


def main():
    command = sys.argv[1:]
    tcp = listener()
    serve(tcp, command_peer)
    udp = listener(socket.SOCK_DGRAM)
    udp_peer(udp)
    backlog, held = full_backlog()
    http = Http()
    scripted = listener()
    serve(scripted, http.handle)
    with tempfile.TemporaryDirectory(prefix="qvx-http-") as root:
        server, http_port = http_server(root)
        environment = dict(os.environ,
                           QVX_PEER_TCP=str(tcp.getsockname()[1]),
                           QVX_PEER_UDP=str(udp.getsockname()[1]),
                           QVX_PEER_BACKLOG=str(backlog.getsockname()[1]),
                           QVX_PEER_HTTP=str(scripted.getsockname()[1]),
                           QVX_HTTP_PORT=str(http_port),
                           QVX_HTTP_ROOT=root)
        try:
            status = subprocess.call(command, env=environment)
        finally:
            server.terminate()
            server.wait()
    sys.exit(status)


if __name__ == "__main__":
    main()
