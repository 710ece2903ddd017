#!/bin/sh
# Builds the static Qt for Windows from Debian's own qt6-base source and
# installs it into the cache folder outside the clone; does nothing when that
# folder already holds a finished build. An interrupted build resumes.
set -eu
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
. "$here/qt-settings.sh"

if [ -f "$QT_PREFIX/.complete" ]; then
    echo "Static Qt for Windows: $QT_PREFIX"
    exit 0
fi

work="$QT_CACHE_ROOT/work-$qt_settings_hash"
if [ ! -f "$work/source/.unpacked" ]; then
    rm -rf "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/sources.list.d"

    # A private apt configuration with deb-src entries for the machine's own
    # Debian mirrors and suites; the machine's apt sources stay untouched.
    sources="$work/apt/sources.list.d"
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /URIs:[^\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
            "$file" >>"$sources/debian-src.sources"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' "$file" >>"$sources/debian-src.list"
    done
    apt_options="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$sources
        -o Dir::State::Lists=$work/apt/lists -o Dir::Cache=$work/apt/cache
        -o Dir::Cache::archives=$work/apt/archives -o APT::Sandbox::User=$(id -un)
        -o Debug::NoLocking=true"
    # shellcheck disable=SC2086
    apt-get $apt_options -q update
    # shellcheck disable=SC2086
    (cd "$work" && apt-get $apt_options -q source --download-only "$QT_SOURCE_PACKAGE")
    dsc=$(ls "$work"/"$QT_SOURCE_PACKAGE"_"$QT_VERSION"*.dsc)
    dpkg-source -x "$dsc" "$work/source" # unpacks and applies Debian's patches
    for fix in "$QT_PATCHES_DIR"/*.patch; do
        patch -d "$work/source" -p1 --forward --quiet <"$fix"
    done
    touch "$work/source/.unpacked"
fi

# shellcheck disable=SC2086
cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$QT_TOOLCHAIN_FILE" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$QT_HOST_CMAKE_DIR" \
    -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" \
    $QT_CONFIGURE_FLAGS
cmake --build "$work/build" --parallel "$(nproc)"
rm -rf "$QT_PREFIX"
cmake --install "$work/build"
# Qt's licenses and the notices of the third-party code compiled into it.
python3 "$here/qt-notices.py" "$work/source" "$work/build" "$QT_PREFIX/share/tolvane3"
touch "$QT_PREFIX/.complete"
rm -rf "$work"
echo "Static Qt for Windows: $QT_PREFIX"
