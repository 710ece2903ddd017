# Shared by the scripts that build and use the static Qt for Windows: where
# it is cached and how it is configured. Sourced, not run.

QT_VERSION=6.4.2
QT_SOURCE_PACKAGE=qt6-base

# Only what the program and its tests need: Core, Gui, Widgets, Test, the
# windows platform plugin and the Windows styles. The OpenGL, tablet and
# DirectWrite 3 settings are what Debian's source of 6.4.2 needs to build
# and link for MinGW (see docs/windows.md).
QT_CONFIGURE_FLAGS="
-DBUILD_SHARED_LIBS=OFF
-DCMAKE_BUILD_TYPE=Release
-DQT_QMAKE_TARGET_MKSPEC=win32-g++
-DQT_BUILD_EXAMPLES=OFF
-DQT_BUILD_TESTS=OFF
-DQT_BUILD_BENCHMARKS=OFF
-DFEATURE_static_runtime=ON
-DFEATURE_sql=OFF
-DFEATURE_network=OFF
-DFEATURE_dbus=OFF
-DFEATURE_xml=OFF
-DFEATURE_printsupport=OFF
-DFEATURE_concurrent=OFF
-DFEATURE_opengl=OFF
-DINPUT_opengl=no
-DFEATURE_dynamicgl=OFF
-DFEATURE_vulkan=OFF
-DFEATURE_tabletevent=OFF
-DFEATURE_direct2d=OFF
-DFEATURE_directwrite3=OFF
-DFEATURE_zstd=OFF
-DFEATURE_icu=OFF
-DFEATURE_jpeg=OFF
-DFEATURE_androiddeployqt=OFF
-DFEATURE_windeployqt=OFF
-DFEATURE_system_zlib=OFF
-DFEATURE_system_png=OFF
-DFEATURE_system_pcre2=OFF
-DFEATURE_system_harfbuzz=OFF
-DFEATURE_system_freetype=OFF
-DFEATURE_system_doubleconversion=OFF
"

# moc, rcc and uic come from Debian's Qt of the same version.
QT_HOST_CMAKE_DIR=/usr/lib/$(gcc -print-multiarch)/cmake

# Our fixes on top of Debian's patches (see each file's head).
qt_settings_dir=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
QT_PATCHES_DIR="$qt_settings_dir/qt-patches"

# The cache folder is named by a hash of everything that shapes the build:
# version, flags, the toolchain file and our patches.
QT_TOOLCHAIN_FILE="$qt_settings_dir/../../cmake/mingw-w64-x86_64.cmake"
qt_settings_hash=$( { echo "$QT_VERSION"; echo "$QT_CONFIGURE_FLAGS"; cat "$QT_TOOLCHAIN_FILE" "$QT_PATCHES_DIR"/*.patch; } |
    sha256sum | cut -c1-12)
QT_CACHE_ROOT="${XDG_CACHE_HOME:-$HOME/.cache}/tolvane3"
QT_PREFIX="$QT_CACHE_ROOT/qt-$QT_VERSION-mingw-$qt_settings_hash"
