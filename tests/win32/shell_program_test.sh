#!/usr/bin/env bash
# Runs the shell test program ("count N": N frames, then a probe of its state
# in its temporary folder) in the shared Wine session one way and checks it:
#   period    - with Wine's relay trace of the timer-period calls and the
#               sleeps: the 1 ms period is asked for once at start-up, every
#               sleep of that thread comes while it is held, and it is given
#               back once at shutdown
#   driveroot - started as the only program in a drive's root, from cmd with
#               that drive's current directory in a folder below the root: the
#               program's folder, the root, becomes the working directory
#   shell_program_test.sh <root> <shell_test_program.exe> <scratch> period|driveroot
set -euo pipefail

root=$1 program=$2 scratch=$3 case=$4
dir=${QVX_WINE_DIR:?}
source "$root/scripts/wine-env.sh"
wine_session_environment "$dir"

fail() {
    echo "shell_program_test $case: $*" >&2
    exit 1
}

rm -rf "$scratch" && mkdir -p "$scratch/temp"
cd "$scratch"

# run_in_cmd COMMAND: runs the command line in Wine's cmd with the temporary
# folder in the scratch directory and its standard error added to
# stderr.txt; fails unless its status is 0.
run_in_cmd() {
    local temp="Z:${scratch//\//\\}\\temp" status=0
    timeout 120 "$wine64" cmd /c "set TMP=$temp&set TEMP=$temp&$1" >/dev/null 2>>stderr.txt || status=$?
    ((status == 0)) || fail "exit status $status"
}

case $case in
period)
    # The relay trace lists only these calls; it is on for this program alone.
    key='HKCU\Software\Wine\Debug'
    trap '"$wine64" reg delete "$key" /v RelayInclude /f >/dev/null 2>&1 || true' EXIT
    "$wine64" reg add "$key" /v RelayInclude /d 'winmm.timeBeginPeriod;winmm.timeEndPeriod;kernel32.Sleep' /f \
        >/dev/null 2>&1
    WINEDEBUG=-all,trace+relay run_in_cmd "Z:${program//\//\\} count 10"
    grep -q '^frames 10' temp/probe.txt || fail "the frames did not run"
    python3 - stderr.txt <<'PY' || fail "see above"
import re, sys
calls = [m.groups() for m in re.finditer(r"^(\w+):Call (?:winmm|KERNEL32)\.(\w+)\((\w*)\)", open(sys.argv[1]).read(), re.M)]
begins = [i for i, c in enumerate(calls) if c[1] == "timeBeginPeriod"]
ends = [i for i, c in enumerate(calls) if c[1] == "timeEndPeriod"]
problems = []
if len(begins) != 1 or len(ends) != 1:
    problems.append(f"{len(begins)} period requests and {len(ends)} releases")
else:
    begin, end = begins[0], ends[0]
    thread = calls[begin][0]
    if calls[begin][2] != "00000001" or calls[end][2] != "00000001" or calls[end][0] != thread or end < begin:
        problems.append(f"request {calls[begin]}, release {calls[end]}")
    sleeps = [i for i, c in enumerate(calls) if c[0] == thread and c[1] == "Sleep"]
    if not sleeps:
        problems.append("the frame pacing never slept")
    outside = [calls[i] for i in sleeps if not begin < i < end]
    if outside:
        problems.append(f"sleeps without the period: {outside}")
for p in problems:
    print("shell_program_test period:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
    ;;
driveroot)
    # A free drive letter of the prefix mapped onto a folder holding only the program.
    for letter in q r s t u v w x y; do
        [[ -e $WINEPREFIX/dosdevices/$letter: || -L $WINEPREFIX/dosdevices/$letter: ]] || break
    done
    drive=$WINEPREFIX/dosdevices/$letter:
    [[ -e $drive || -L $drive ]] && fail "no free drive letter"
    mkdir -p driveroot/below
    cp "$program" driveroot/talvenor_test.exe
    trap 'rm -f "$drive"' EXIT
    ln -s "$scratch/driveroot" "$drive"
    run_in_cmd "cd /d $letter:\\below&c:&$letter:\\talvenor_test.exe count 1"
    cwd=$(sed -n 's/^cwd //p' temp/probe.txt | tr -d '\r')
    [[ ${cwd^^} == "${letter^^}:\\" ]] || fail "working directory \"$cwd\", not the root of ${letter^^}:"
    ;;
*) fail "unknown case" ;;
esac
