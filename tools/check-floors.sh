#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a higher floor, or when a file outside a
# qt/ folder includes Qt. A folder's floor is the number in front of it below; folders on one
# line are neighbours and may include each other. A qt/ subfolder belongs to the floor of its
# parent.
set -euo pipefail
cd "$(dirname "$0")/.."

FLOORS='
9 app reader
8 simulation
7 methods
6 physics
5 processing output workfile
4 interaction minerals
3 state
2 chart
1 core platform
'

declare -A floor
while read -r level folders; do
    [ -n "$level" ] || continue
    for f in $folders; do floor[$f]=$level; done
done <<<"$FLOORS"

status=0
for dir in src/*/; do
    name=$(basename "$dir")
    if [ -z "${floor[$name]:-}" ]; then
        echo "check-floors: src/$name/ has no floor; add it to tools/check-floors.sh"
        status=1
    fi
done

while IFS=: read -r file line text; do
    from=${file#src/}; from=${from%%/*}
    to=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$text")
    [ -n "${floor[$to]:-}" ] || continue
    if [ "${floor[$to]}" -gt "${floor[$from]:-0}" ]; then
        echo "$file:$line: $from/ (floor ${floor[$from]:-?}) includes $to/ (floor ${floor[$to]}): $text"
        status=1
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' src --include='*.h' --include='*.cpp')

# Qt only in qt/ folders: the pure core builds and runs without it.
while IFS=: read -r file line text; do
    echo "$file:$line: Qt outside a qt/ folder: $text"
    status=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]+|qt[a-z]*/)' src \
             --include='*.h' --include='*.cpp' | grep -v '/qt/' || true)

[ $status -eq 0 ] && echo "check-floors: no include from a lower floor to a higher one, no Qt outside qt/"
exit $status
