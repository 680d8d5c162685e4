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

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY = 1 << 19


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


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
x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY)
deadline = time.monotonic() + seconds
for token in range(1, pings + 1):
    event = Event()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = window
    event.xclient.message_type = protocols
    event.xclient.format = 32
    event.xclient.data[0] = ping
    event.xclient.data[1] = token
    event.xclient.data[2] = window
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    if not answered(display, root, protocols, ping, window, token, deadline, pid):
        sys.exit(1)
x11.XCloseDisplay(display)
