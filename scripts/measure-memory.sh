#!/bin/sh
# Peak resident memory of the started program (after its first line) against
# an empty Qt main window, both measured with /usr/bin/time -v, median of 5;
# and what the undo history adds to the peak of a session of 1,000 pastes of
# 1 MiB: the session with the history's budget of 64 MiB against the same
# session keeping only the newest step (both at once, some 15 minutes). The
# budget counts the text the history keeps; glibc's heap holds a few per
# cent more as gaps between the many blocks of 1 MiB, hence 1.1. Last, what
# reading a mission.sqm of 50 MB adds to the peak, against the file's size;
# and what a mission of 10,000 things read and shown around the target adds,
# against twice its mission.sqm's size and 8 MiB.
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

kept=$(mktemp) newest=$(mktemp)
peak_once "$bin/memory_paste_session" 1000 >"$kept" &
peak_once "$bin/memory_paste_session" 1000 0 >"$newest"
wait
awk -v k="$(cat "$kept")" -v n="$(cat "$newest")" 'BEGIN {
    budget = 64 * 1024
    ratio = (k - n) / budget
    printf "%-28s %11d KiB %11d KiB %8.2f %7s%.1f%s\n", "PasteSessionHistory", k - n, budget, ratio, "<= ", 1.1, ratio <= 1.1 ? "" : "  MISSED"
    printf "  (peak %d KiB with the history, %d KiB keeping only the newest step)\n", k, n
}'
rm -f "$kept" "$newest"

# Reading a mission.sqm of 50 MB with 1,000 calls: what the reading adds to
# the peak, against the file's size.
mission=$(mktemp)
"$bin/memory_mission_scan" write "$mission"
reading=$(peak_kib "$bin/memory_mission_scan" read "$mission")
idle=$(peak_kib "$bin/memory_mission_scan" none "$mission")
size=$(( $(wc -c <"$mission") / 1024 ))
awk -v r="$reading" -v i="$idle" -v s="$size" 'BEGIN {
    ratio = (r - i) / s
    printf "%-28s %11d KiB %11d KiB %8.2f %7s%.1f%s\n", "MissionScanMemory", r - i, s, ratio, "<= ", 3.0, ratio <= 3.0 ? "" : "  MISSED"
}'
rm -f "$mission"

# A mission of 10,000 things read and shown in the overview, against the
# same program with the overview open and no mission.
world=$(mktemp -d)
"$bin/memory_mission_world" write "$world"
shown=$(peak_kib "$bin/memory_mission_world" shown "$world")
none=$(peak_kib "$bin/memory_mission_world" none "$world")
size=$(( $(wc -c <"$world/mission.sqm") / 1024 ))
awk -v w="$shown" -v n="$none" -v s="$size" 'BEGIN {
    budget = 2 * s + 8 * 1024
    ratio = (w - n) / budget
    printf "%-28s %11d KiB %11d KiB %8.2f %7s%.1f%s\n", "MissionWorldMemory", w - n, budget, ratio, "<= ", 1.0, ratio <= 1.0 ? "" : "  MISSED"
    printf "  (mission.sqm %d KiB; budget 2 x its size + 8 MiB)\n", s
}'
rm -rf "$world"
