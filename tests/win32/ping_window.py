# Waits until a Wine program has taken its X input: sends the window a
# _NET_WM_PING (as a window manager does) and waits for Wine's answer, which
# the program's thread gives when it next takes its X events, after any input
# sent before the ping. Each further ping needs another round of it.
#   python3 ping_window.py <window id> <pings> <seconds> <program pid>
# Exits 1 when an answer does not come within the seconds or the program ends.
import ctypes
import os
import select
import sys
import time

from x11_messages import CLIENT_MESSAGE, Event, send_protocol, x11

SUBSTRUCTURE_NOTIFY = 1 << 19


def running(pid):
    try:
        os.kill(pid, 0)
        return True
    except OSError:
        return False


def answered(display, root, protocols, ping, window, token, deadline, pid):
    while True:
        while x11.XPending(display):
            event = Event()
            x11.XNextEvent(display, ctypes.byref(event))
            message = event.xclient
            if (message.type == CLIENT_MESSAGE and message.window == root and message.message_type == protocols
                    and message.data[0] == ping and message.data[1] == token and message.data[2] == window):
                return True
        left = deadline - time.monotonic()
        if left <= 0 or not running(pid):
            return False
        select.select([x11.XConnectionNumber(display)], [], [], min(left, 0.1))


display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
window, pings, seconds, pid = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
root = x11.XDefaultRootWindow(display)
protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
ping = x11.XInternAtom(display, b"_NET_WM_PING", 0)
# Wine answers on the root window, as the protocol asks.
x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY)
deadline = time.monotonic() + seconds
for token in range(1, pings + 1):
    send_protocol(display, window, b"_NET_WM_PING", token, window)
    if not answered(display, root, protocols, ping, window, token, deadline, pid):
        sys.exit(1)
x11.XCloseDisplay(display)
