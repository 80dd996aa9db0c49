#!/usr/bin/env bash
# Builds a Debian package of Dorvane into build-package/ (cmake --install does the same layout).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
setup_packages build package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_TESTS=OFF >/dev/null
cmake --build build-package
(cd build-package && cpack)
ls build-package/*.deb
