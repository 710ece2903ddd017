#!/bin/sh
# Installs the Debian packages named as arguments that are not installed yet.
# As root it runs apt-get itself, otherwise through sudo; without either it
# stops and names the packages.
set -eu

missing=""
for package in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $package" ;;
    esac
done
[ -z "$missing" ] && exit 0

echo "Installing missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1; then
    run="sudo"
else
    echo "Cannot install packages: not root and sudo is missing. Please install:$missing" >&2
    exit 1
fi
# shellcheck disable=SC2086
if ! $run env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
   ! $run env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing; then
    echo "Could not install the Debian packages:$missing" >&2
    exit 1
fi
