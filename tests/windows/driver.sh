# Drives the real program under Wine as a user would, through the X display
# of the test run (xdotool for keys and windows, xclip for the clipboard).
# Sourced by the smoke tests.
set -eu
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
wine_run="$here/../../scripts/windows/wine-run.sh"

StartLine='[Jeep,20,1.5,-30,30,0,10,0,3,15,20,3,0,5,15,-15,20,15,25,20,0,20,25,0,0.5,25,30,0.5,1.2,20,30,0.700,0.300,0,0,0.300,1.000] exec "Tolvane3.sqs"'

fail() {
    echo "FAIL: $*" >&2
    failed=1
    exit 1
}

# A command that stops the test through `set -e` (xdotool, Wine) says which
# step it stopped; the tests name their steps in $step.
step="starting"
failed=0
# A failed test ends every program it started (all of the prefix: the Wine
# tests run one at a time), so that no window of it is left for the next test
# to find and no background Wine keeps the test's output open.
ended() {
    status=$1
    [ "$status" -eq 0 ] || [ "$failed" -eq 1 ] || echo "FAIL: stopped with status $status during: $step" >&2
    [ "$status" -eq 0 ] || wineserver -k 2>/dev/null || true
}
trap 'ended $?' EXIT

# The X window with exactly this title, waited for up to 60 s.
window_named() {
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Starts the exe, with any arguments after it, in the background ($program)
# and waits for its main window ($main), past the 100 ms start timer, with
# the input focus.
start_program() {
    "$wine_run" "$@" &
    program=$!
    main=$(window_named "Tolvane3.sqs - Parameter") || fail "the main window of $1 never appeared"
    sleep 1
    focus "$main"
}

# Without a window manager nobody gives a window the focus: do it here.
focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.3
}

keys() {
    xdotool key --clearmodifiers --delay 80 "$@"
    sleep 0.3
}

# The text of the focused field, through the clipboard.
copy_focused_text() {
    keys ctrl+a ctrl+c
    for _ in $(seq 30); do
        text=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ -n "$text" ] && { printf '%s' "$text"; return 0; }
        sleep 0.1
    done
}

# Whether process $1 ends within $2 seconds.
ends_within() {
    for _ in $(seq $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Whether X window $1 has a fixed border as Wine tells the window manager:
# no resize function in its Motif hints (bit 0x2 of the functions, valid
# when bit 0x1 of the flags is set) and an equal minimum and maximum size.
fixed_border() {
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS WM_NORMAL_HINTS)
    functions=$(printf '%s\n' "$hints" | sed -n 's/^_MOTIF_WM_HINTS.* = \([^,]*\), \([^,]*\),.*/\1 \2/p')
    [ -n "$functions" ] || return 1
    set -- $functions
    [ $(($1 & 1)) -eq 1 ] && [ $(($2 & 2)) -eq 0 ] || return 1
    minimum=$(printf '%s\n' "$hints" | sed -n 's/.*minimum size: //p')
    maximum=$(printf '%s\n' "$hints" | sed -n 's/.*maximum size: //p')
    [ -n "$minimum" ] && [ "$minimum" = "$maximum" ]
}
