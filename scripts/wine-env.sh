# Sourced by the Wine scripts: the environment of every Wine process of the
# session in folder $1 (prefix/, home/, display, xvfb.pid).

# "$wine64" runs Wine's loader with the address layout that
# scripts/wine64-unrandomized gives it.
QVX_WINE_BINARY=$(command -v wine64 || echo /usr/lib/wine/wine64)
export QVX_WINE_BINARY
wine64=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine64-unrandomized

# True while the session's Xvfb runs (an ended one may linger as a zombie
# when nothing reaps orphans).
wine_session_running() {
    [[ -f $1/display && -f $1/xvfb.pid ]] &&
        [[ $(ps -o stat=,comm= -p "$(<"$1/xvfb.pid")" 2>/dev/null) =~ ^[^Z].*Xvfb$ ]]
}

# Exports what Wine needs: the prefix, the session's HOME (its asoundrc), the
# loader for child processes, no debug output (or the channels that
# QVX_WINEDEBUG names, to trace a test: "+timestamp,+key,+msg"), no Mono/Gecko
# dialogs and no desktop menu entries, and the session's display once it has
# one.
wine_session_environment() {
    export WINEPREFIX=$1/prefix
    export HOME=$1/home
    export WINELOADER=$QVX_WINE_BINARY
    export WINEDEBUG=${QVX_WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
    if [[ -f $1/display ]]; then
        DISPLAY=$(<"$1/display")
        export DISPLAY
    fi
}
