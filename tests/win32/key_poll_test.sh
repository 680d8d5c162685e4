#!/usr/bin/env bash
# A key pressed and released with real X events while the key poll test
# program reads the key in a loop that takes no window message and ends no
# frame: the loop sees both changes.
#   key_poll_test.sh <root> <key_poll_test_program.exe> <scratch>
set -euo pipefail

root=$1 program=$2 scratch=$3
source "$root/tests/win32/wine_program_test.sh" "$root"
log=$temp/key_poll_log.txt

fail() {
    echo "key_poll_test: $*" >&2
    [[ -f $log ]] && sed 's/^/  log: /' "$log" >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch" "$temp"
cd "$scratch"
rm -f "$log"
start_program 120 "$program"
window=$(window_of '^QvxKeyPollTest$')
for ((tries = 0; tries < 20; tries++)); do
    grep -q '^ready$' "$log" 2>/dev/null && break
    focus_window
    sleep 0.5
done
expect '^ready$'

sleep 0.3
xdotool keydown a
expect '^down$'
sleep 0.3
xdotool keyup a
expect '^up$'

end_with_escape focus_window
