#!/usr/bin/env bash
# Builds the Debian package of Dorvane into build-package/ (cmake --install makes the same layout)
# and checks it with lintian when that is installed: no error may remain.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
setup_packages build package
# Debian's hardening flags, all of them (PIE, bind now), as a package built by dpkg-buildpackage
# with hardening=+all gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
# A package leaves the MIME, desktop and icon caches to the system's triggers.
# The flags are given each time: CMake reads CXXFLAGS and LDFLAGS only on a first configure.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF \
    -DDORVANE_UPDATE_DESKTOP_CACHES=OFF "-DCMAKE_CXX_FLAGS=$CXXFLAGS" \
    "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" >/dev/null
cmake --build build-package ${DORVANE_JOBS:+-j "$DORVANE_JOBS"}
rm -f build-package/dorvane_*.deb
(cd build-package && cpack >/dev/null)
deb=$(ls build-package/dorvane_*.deb)
echo "$deb"
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb"
fi
