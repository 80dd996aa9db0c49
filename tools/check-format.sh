#!/usr/bin/env bash
# Fails when a C++ file of the project is not as clang-format (.clang-format) would write it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' \
                                  'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/check-format.$$; then
    grep -E '^[^ ].*: (warning|error):' /tmp/check-format.$$ | cut -d: -f1 | sort -u |
        sed 's/^/check-format: not clang-format clean: /'
    rm -f /tmp/check-format.$$
    echo "check-format: run  clang-format -i <file>  on the files above"
    exit 1
fi
rm -f /tmp/check-format.$$
echo "check-format: every source file is clang-format clean"
