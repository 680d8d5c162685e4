# Waits until a program has opened a file a number of times from now on: the
# sign that a program which reads the file anew at each poll has polled since.
# The file's folder is watched, so a file replaced by a rename still counts.
#   python3 wait_for_reads.py <file> <reads> <seconds> <program pid>
# Exits 1 when the reads do not come within the seconds or the program ends.
import ctypes
import os
import select
import struct
import sys
import time

IN_OPEN = 0x20

libc = ctypes.CDLL(None, use_errno=True)
path, reads, seconds, pid = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])


def running():
    try:
        os.kill(pid, 0)
        return True
    except OSError:
        return False


folder, name = os.path.split(os.path.abspath(path))
watch = libc.inotify_init()
if watch < 0 or libc.inotify_add_watch(watch, folder.encode(), IN_OPEN) < 0:
    sys.exit("cannot watch " + folder)
deadline = time.monotonic() + seconds
seen = 0
while seen < reads:
    left = deadline - time.monotonic()
    if left <= 0 or not running():
        sys.exit(1)
    if not select.select([watch], [], [], min(left, 0.1))[0]:
        continue
    data = os.read(watch, 65536)
    offset = 0
    while offset < len(data):
        _, mask, _, size = struct.unpack_from("iIII", data, offset)
        event_name = data[offset + 16:offset + 16 + size].rstrip(b"\0").decode()
        offset += 16 + size
        if mask & IN_OPEN and event_name == name:
            seen += 1
