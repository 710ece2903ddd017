#!/bin/sh
# make windows-screenshots: every window of the Windows build, drawn under
# Wine with the native Windows platform, at 1x, 1.5x and 2x into
# docs/screenshots/windows.
set -eu
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
sh "$here/build.sh" all
. "$here/wine-session.sh"
cd "$root"
mkdir -p docs/screenshots/windows
for scale in 1 1.5 2; do
    QT_SCALE_FACTOR=$scale "$here/wine-run.sh" build/windows/screenshots.exe 'Z:'"$root/docs/screenshots/windows"
done
ls docs/screenshots/windows
