#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds the project into build/.
# Sourced by run.sh and test.sh; safe to run again at any time. With --packages-only it installs
# and stops there; LUMETRA_CMAKE_ARGS adds settings to the configure step.
set -euo pipefail

LUMETRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
LUMETRA_BUILD=${LUMETRA_BUILD:-$LUMETRA_ROOT/build}

install_missing_packages() {
    local wanted missing=()
    wanted=$(grep -v -E '^\s*(#|$)' "$LUMETRA_ROOT/scripts/debian-packages.txt")
    for pkg in $wanted; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { explain_missing_packages "${missing[@]}"; exit 1; }
        sudo="sudo"
    fi
    echo "Installing: ${missing[*]}"
    if ! { $sudo apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; }; then
        explain_missing_packages "${missing[@]}"
        exit 1
    fi
}

# Without root and without a working sudo the packages cannot be installed from here: say which
# ones are missing and the one command that installs them, to be run by whoever has root.
explain_missing_packages() {
    {
        echo "These Debian packages are missing and could not be installed: $*"
        echo "Install them as root, then run this again:"
        echo "    su -c 'apt-get update && apt-get install -y --no-install-recommends $*'"
    } >&2
}

configure_and_build() {
    # ccache hits across clones only when paths are made relative to the folder above the checkout.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$LUMETRA_ROOT")}
    export CCACHE_NOHASHDIR=1
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$LUMETRA_ROOT" -B "$LUMETRA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
        ${LUMETRA_CMAKE_ARGS:-}
    cmake --build "$LUMETRA_BUILD" --parallel "$(nproc)"
}

install_missing_packages
[ "${1:-}" = "--packages-only" ] || configure_and_build
