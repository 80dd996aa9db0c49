#!/usr/bin/env bash
# Installs what is missing, builds Dorvane with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-test/, runs every test, then a short smoke run of each fuzz target. First it checks
# that no source file includes a header from a higher floor or Qt outside a qt/ folder
# (tools/check-floors.sh), that types follow the naming rule (tools/check-names.sh), that
# every C++ file is clang-format clean (tools/check-format.sh) and that no file is opened
# outside the safe reading and saving (tools/check-file-access.sh).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
setup_packages build test

# No source file includes a header of a higher floor or Qt outside qt/; every type follows the naming rule.
tools/check-floors.sh
tools/check-names.sh
tools/check-format.sh
tools/check-file-access.sh

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDORVANE_SANITIZE=ON -DDORVANE_TESTS=ON >/dev/null
cmake --build build-test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-test && ctest --output-on-failure -j"$(nproc)")

if [ -x ./fuzz.sh ]; then
    ./fuzz.sh --smoke
fi
echo "All tests passed."
