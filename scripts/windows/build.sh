#!/bin/sh
# make windows: the static Qt (once, cached), then the program cross-built as
# one static exe, packed as a zip and an installer in build/windows.
# With "all" it also builds every test for make windows-test.
set -eu
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
. "$here/qt-settings.sh"
cd "$here/../.."

sh "$here/build-qt.sh"
export TOLVANE3_QT_WINDOWS="$QT_PREFIX" TOLVANE3_QT_HOST_CMAKE_DIR="$QT_HOST_CMAKE_DIR"
# Another Qt than last time: nothing found in the old one may stay cached.
if [ "$(cat build/windows/.qt-prefix 2>/dev/null)" != "$QT_PREFIX" ]; then
    rm -f build/windows/CMakeCache.txt
    mkdir -p build/windows
    echo "$QT_PREFIX" >build/windows/.qt-prefix
fi
cmake --preset windows
if [ "${1:-}" = all ]; then
    cmake --build --preset windows --parallel
fi
cmake --build --preset windows --parallel --target windows-packages
ls -l build/windows/tolvane3-*-windows-x64.zip build/windows/tolvane3-*-setup.exe
