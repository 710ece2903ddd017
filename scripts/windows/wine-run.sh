#!/bin/sh
# Runs a Windows program under Wine: the emulator CTest uses for the
# cross-built tests. The prefix, display and wineserver come from
# scripts/windows/wine-session.sh; run alone, it uses the project's prefix.
set -u
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$here/../../build/windows/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers: the program needs neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Wine leaves variables named QT_* out of a Windows program's environment:
# the scale factor reaches it through the user's environment in the registry.
scale="${QT_SCALE_FACTOR:-}"
if [ "$(cat "$WINEPREFIX/.qt-scale-factor" 2>/dev/null)" != "$scale" ]; then
    if [ -n "$scale" ]; then
        wine reg add 'HKCU\Environment' /v QT_SCALE_FACTOR /d "$scale" /f >/dev/null 2>&1
    else
        wine reg delete 'HKCU\Environment' /v QT_SCALE_FACTOR /f >/dev/null 2>&1
    fi
    echo "$scale" >"$WINEPREFIX/.qt-scale-factor"
fi
# QtTest writes nothing to a redirected output under Wine: its report goes
# to a file, shown afterwards.
report=""
if [ -n "${TOLVANE3_QTEST_OUTPUT:-}" ]; then
    report=$(mktemp)
    set -- "$@" -o "Z:$report,txt"
fi
# The program's output goes through a file: Wine's own background processes,
# started by the first program of a session, inherit its output and would
# keep a pipe open long after the program ended.
# A start that ends with a failure before the program wrote anything at all
# (seen once in a few thousand starts, after 0.03 s, while the machine was
# busy) is tried once more; a program that fails again fails the test.
output=$(mktemp)
for attempt in 1 2; do
    wine "$@" >"$output" 2>&1 </dev/null
    status=$?
    wrote_nothing=false
    [ -s "$output" ] || { [ -n "$report" ] && [ -s "$report" ]; } || wrote_nothing=true
    if [ "$status" -ne 0 ] && $wrote_nothing && [ "$attempt" -eq 1 ]; then
        echo "wine-run.sh: Wine ended with status $status before the program wrote anything; started once more." >&2
        continue
    fi
    break
done
cat "$output"
[ -n "$report" ] && grep -vE '^(PASS|QWARN|QDEBUG|QCRITICAL) ' "$report"
rm -f "$output" "$report"
exit "$status"
