# Asks an X window to close as a window manager would: a WM_DELETE_WINDOW
# client message, which Wine hands to the program as a close request.
#   python3 close_window.py <window id>
import sys

from x11_messages import send_protocol, x11

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
send_protocol(display, int(sys.argv[1]), b"WM_DELETE_WINDOW")
x11.XCloseDisplay(display)
