#!/bin/sh
# Peak resident memory of the started program (after its first line) against
# an empty Qt main window, both measured with /usr/bin/time -v, median of 5;
# and what the undo history keeps at most in a session of 1,000 pastes of
# 1 MiB (some minutes): the peak above the window holding one such paste,
# against the history's budget of 64 MiB.
set -eu
bin=${1:?usage: measure-memory.sh BENCH_BUILD_DIR}/bench
export QT_QPA_PLATFORM=offscreen

peak_once() {
    /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}
peak_kib() {
    for _ in 1 2 3 4 5; do peak_once "$@"; done | sort -n | sed -n 3p
}

program=$(peak_kib "$bin/memory_started_window")
floor=$(peak_kib "$bin/memory_empty_window")
awk -v p="$program" -v f="$floor" 'BEGIN {
    ratio = p / f
    printf "\n%-28s %11d KiB %11d KiB %8.2f %7s%.1f%s\n", "PeakMemory", p, f, ratio, "<= ", 1.3, ratio <= 1.3 ? "" : "  MISSED"
}'

one=$(peak_kib "$bin/memory_paste_session" 1)
session=$(peak_once "$bin/memory_paste_session" 1000)
awk -v s="$session" -v o="$one" 'BEGIN {
    budget = 64 * 1024
    ratio = (s - o) / budget
    printf "%-28s %11d KiB %11d KiB %8.2f %7s%.2f%s\n", "PasteSessionAboveOnePaste", s - o, budget, ratio, "<= ", 1.25, ratio <= 1.25 ? "" : "  MISSED"
}'
