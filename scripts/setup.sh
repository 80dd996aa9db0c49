#!/usr/bin/env bash
# Installs the Debian packages Dorvane needs to build and test. Sourced by run.sh and test.sh.
# Usage: setup_packages <group>...   groups: build, test, fuzz, bench, package

dorvane_packages() {
    local pkgs=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libgl-dev
                libxy-dev libzip-dev libpugixml-dev libuemf-dev libgsl-dev libxxhash-dev libseccomp-dev
                fonts-liberation2)
    for group in "$@"; do
        case "$group" in
            test) pkgs+=(libgtest-dev libgmock-dev googletest clang clang-format libclang-rt-14-dev
                         imagemagick ghostscript man-db desktop-file-utils appstream
                         shared-mime-info python3) ;;
            fuzz) pkgs+=(clang libclang-rt-14-dev) ;;
            bench) pkgs+=(libbenchmark-dev python3 libxy-bin) ;;
            package) pkgs+=(dpkg-dev lintian) ;;
        esac
    done
    printf '%s\n' "${pkgs[@]}" | sort -u
}

setup_packages() {
    local missing=()
    local p
    for p in $(dorvane_packages "$@"); do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Dorvane needs these Debian packages, which are not installed:"
        echo "  ${missing[*]}"
        echo "Install them with:  sudo apt-get install ${missing[*]}"
        exit 1
    fi
}
