#!/bin/sh
# make windows-screenshots: every window of the Windows build, drawn under
# Wine with the native Windows platform, at 1x, 1.5x and 2x into
# docs/screenshots/windows; and the real program on Wine's desktop at 1x and
# 1.5x, with the frames Wine draws as Windows would (2x does not fit the
# 1280 x 1024 display).
set -eu
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
sh "$here/build.sh" all
. "$here/wine-session.sh"
cd "$root"
out=docs/screenshots/windows
mkdir -p "$out"
for scale in 1 1.5 2; do
    QT_SCALE_FACTOR=$scale "$here/wine-run.sh" build/windows/screenshots.exe 'Z:'"$root/$out"
done

# Without a window manager Wine leaves the frames of ordinary windows to
# none; told to decorate them itself, it draws them as Windows does.
. "$root/tests/windows/driver.sh"
trap end_wine_session EXIT INT TERM # the session's own end, not the tests'
decorated='HKCU\Software\Wine\X11 Driver'
wine reg add "$decorated" /v Decorated /d N /f >/dev/null 2>&1
desktop() { import -window root png:- | convert - -trim +repage "$out/$1"; }
for scale in 1 1.5; do
    export QT_SCALE_FACTOR=$scale
    start_program build/windows/tolvane3.exe
    desktop "${scale}x-desktop-main.png"
    # The four items of Info, the fourth menu, one after the other.
    for item in 1 2 3 4; do
        focus "$main"
        keys alt Right Right Right $(seq "$item" | sed 's/.*/Down/') Return
    done
    sleep 1
    desktop "${scale}x-desktop-info.png"
    wineserver -k
    sleep 1
done
unset QT_SCALE_FACTOR
wine reg delete "$decorated" /v Decorated /f >/dev/null 2>&1
ls "$out"
