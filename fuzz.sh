#!/bin/sh
# Fuzzes every libFuzzer target of fuzz/ (clang, ASan, UBSan).
#   ./fuzz.sh            60 seconds per target
#   ./fuzz.sh SECONDS    SECONDS per target
#   ./fuzz.sh --smoke    about 5 seconds per target, for the test command
# Corpora and crash inputs go to fuzz-out/<target>/. Seeds are the files of tests/data, each
# with the first byte that chooses its format prepended, a few large generated files, and
# fuzz/seeds/<target>/ when a target has seeds of its own. Exits non-zero when a target fails.
set -eu

root=$(cd "$(dirname "$0")" && pwd)
build="$root/build-fuzz"
out="$root/fuzz-out"
seconds=60
seed_option=
case "${1:-}" in
--smoke)
    # A fixed seed keeps the test command's short run repeatable.
    seconds=5
    seed_option=-seed=1
    ;;
"") ;;
*[!0-9]* | 0)
    echo "usage: $0 [SECONDS | --smoke]" >&2
    exit 2
    ;;
*) seconds=$1 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DDORVANE_SANITIZE=ON -DDORVANE_FUZZ=ON -DDORVANE_TESTS=OFF -DDORVANE_BENCH=OFF >/dev/null
ninja -C "$build" fuzz_targets

# The first bytes of a pattern reader's input, by the format's row in the formats table: one line
# per format with a reader of our own, "extension byte small-limit-byte".
reader_bytes=$("$build/fuzz/pattern_reader_bytes")

# The two first bytes for a file of such a format ("" when it has none), and the first alone.
format_bytes() {
    printf '%s\n' "$reader_bytes" | while read -r ext byte small; do
        case "$1" in *"$ext")
            echo "$byte $small"
            break
            ;;
        esac
    done
}
format_byte() {
    set -- $(format_bytes "$1")
    echo "${1:-}"
}
octal() { printf "\\$(printf %03o "$1")"; }

make_seeds() { # folder
    seeds="$1"
    rm -rf "$seeds"
    mkdir -p "$seeds"
    n=0
    find "$root/tests/data" -type f | sort | while read -r file; do
        bytes=$(format_bytes "$file")
        [ -n "$bytes" ] || continue
        set -- $bytes
        n=$((n + 1))
        { octal "$1"; cat "$file"; } >"$seeds/data_$n"
        # The same file with the small limit.
        { octal "$2"; cat "$file"; } >"$seeds/data_small_$n"
    done
    # Files at the points limits.
    {
        octal "$(format_byte x.int)"
        printf '2.0\r\n0.02\r\n'
        seq 4100 | tr '\n' ' '
    } >"$seeds/big_int"
    {
        octal "$(format_byte x.ex)"
        printf 'XRD 17 big 1/1\r\nh\r\nh\r\n'
        seq 4100 | sed 's/^/2.0 /;s/$/\r/'
    } >"$seeds/big_ex"
    {
        octal "$(format_byte 'x.ex&')"
        printf 'h\r\nCu  \r\n0\r\n1\r\nh\r\n'
        seq 0 4100 | sed 's/$/ 1\r/'
    } >"$seeds/big_ex_amp"
}

status=0
found=0
for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] && [ -f "$exe" ] || continue
    found=1
    name=$(basename "$exe")
    mkdir -p "$out/$name/corpus" "$out/$name/crashes"
    make_seeds "$out/$name/seeds"
    set -- "$out/$name/corpus" "$out/$name/seeds"
    [ -d "$root/fuzz/seeds/$name" ] && set -- "$@" "$root/fuzz/seeds/$name"
    dict="$root/fuzz/${name#fuzz_}.dict"
    [ -f "$dict" ] && set -- -dict="$dict" "$@"
    [ -n "$seed_option" ] && set -- "$seed_option" "$@"
    # Options of a target's own (fuzz/<target>.options) come after the common ones and win.
    options=
    [ -f "$root/fuzz/$name.options" ] && options=$(cat "$root/fuzz/$name.options")
    echo "== $name: $seconds s"
    if ! "$exe" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$out/$name/crashes/" $options "$@" \
        >"$out/$name/log.txt" 2>&1; then
        echo "$name FAILED, see $out/$name/log.txt and $out/$name/crashes/" >&2
        status=1
    fi
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$out/$name/log.txt" || true
done
[ "$found" = 1 ] || {
    echo "no fuzz targets built in $build/fuzz" >&2
    exit 1
}
exit $status
