#!/bin/sh
# Peak resident memory of the started program (after its first line) against
# an empty Qt main window, both measured with /usr/bin/time -v, median of 5.
set -eu
bin=${1:?usage: measure-memory.sh BENCH_BUILD_DIR}/bench
export QT_QPA_PLATFORM=offscreen

peak_kib() {
    for _ in 1 2 3 4 5; do
        /usr/bin/time -v "$1" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
    done | sort -n | sed -n 3p
}

program=$(peak_kib "$bin/memory_started_window")
floor=$(peak_kib "$bin/memory_empty_window")
awk -v p="$program" -v f="$floor" 'BEGIN {
    ratio = p / f
    printf "\n%-28s %11d KiB %11d KiB %8.2f %7s%.1f%s\n", "PeakMemory", p, f, ratio, "<= ", 1.3, ratio <= 1.3 ? "" : "  MISSED"
}'
