#!/bin/sh
# make windows-test: every test of make test, cross-built, plus smoke tests
# of the real exe and of the installer, run under Wine (see wine-session.sh).
set -eu
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
sh "$here/build.sh" all
. "$here/wine-session.sh"
cd "$root"
ctest --preset windows
