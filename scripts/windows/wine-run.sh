#!/bin/sh
# Runs a Windows program under Wine: the emulator CTest uses for the
# cross-built tests. The prefix, display and wineserver come from
# scripts/windows/test.sh; run alone, it uses the project's own prefix.
set -eu
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$here/../../build/windows/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installers: the program needs neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
