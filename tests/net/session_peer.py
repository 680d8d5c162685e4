"""A session client written from the protocol's message tables alone.

Every message is a 7-byte header, type (1 byte), payload length, receiver and
sender (16 bits each, little-endian), then the payload. The peer joins a host
with a 148-byte join record, asks and talks in its player's name, leaves with
a remove message, and keeps every byte that crossed its connection each way.
"""
import socket
import struct

HEADER = struct.Struct("<BHHH")
JOIN_RECORD = struct.Struct("<iHBB128s12x")  # slot -1, id 0xFFFE, query flag, 0, name, reserved
JOIN, JOIN_REPLY, TEXT, REMOVE, COUNT = 1, 2, 3, 4, 101
ALL = 0xFFFF


class SessionPeer:
    def __init__(self, port):
        self.connection = socket.create_connection(("127.0.0.1", port), timeout=5)
        self.received = bytearray()
        self.sent = bytearray()
        self.id = 0

    def send(self, kind, receiver, sender, payload=b""):
        data = HEADER.pack(kind, len(payload), receiver, sender) + payload
        self.connection.sendall(data)
        self.sent += data

    def _exactly(self, n):
        data = b""
        while len(data) < n:
            chunk = self.connection.recv(n - len(data))
            if not chunk:
                raise EOFError("the host closed the connection")
            data += chunk
        self.received += data
        return data

    def receive(self):
        """The next message: type, receiver, sender, payload."""
        kind, length, receiver, sender = HEADER.unpack(self._exactly(HEADER.size))
        return kind, receiver, sender, self._exactly(length)

    def join(self, name):
        self.send(JOIN, 0, 0, JOIN_RECORD.pack(-1, 0xFFFE, 0, 0, name.encode()))
        kind, receiver, sender, payload = self.receive()
        if (kind, sender, payload) != (JOIN_REPLY, 0, b""):
            raise ValueError("no join reply: %r" % ((kind, receiver, sender, payload),))
        self.id = receiver
        return receiver

    def count(self):
        self.send(COUNT, 0, self.id)
        kind, receiver, sender, payload = self.receive()
        if (kind, receiver, sender, len(payload)) != (COUNT, self.id, 0, 2):
            raise ValueError("no count reply: %r" % ((kind, receiver, sender, payload),))
        return struct.unpack("<H", payload)[0]

    def leave(self):
        self.send(REMOVE, 0, self.id)
        self.connection.close()
