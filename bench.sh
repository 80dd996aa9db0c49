#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (Release) into build-bench/ and runs every
# bench_* program. Ends with the comparisons of all of them, one line each:
#   RATIO <name> <measured> <goal>
# followed by a MISSED line for each goal not met. Extra arguments go to every program
# (e.g. --benchmark_filter=uxd). BENCH_BUILD_DIR chooses another build folder.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
setup_packages build bench

build="${BENCH_BUILD_DIR:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDORVANE_BENCH=ON -DDORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target dorvane_benchmarks

# The machine may be shared: short repetitions in random order, medians shown. Each ratio is
# measured on its own, alternating its two sides call by call.
args=(--benchmark_repetitions=5 --benchmark_min_time=0.1 --benchmark_enable_random_interleaving=true
      --benchmark_report_aggregates_only=true)
log="$build/bench/bench.log"
: > "$log"
for exe in "$build"/bench/bench_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    name="$(basename "$exe")"
    echo "== $name"
    # The full table stays in the log and the JSON file; the screen shows the medians.
    "$exe" "${args[@]}" --benchmark_out="$build/bench/$name.json" --benchmark_out_format=json "$@" \
        | tee -a "$log" | { grep -Ev '_(mean|stddev|cv) ' || true; }
    echo
done

echo
echo "== Ratios (time of the first / time of the second; MISSED: goal not met)"
grep -h '^RATIO ' "$log" || true
echo "== Time added (milliseconds added / goal)"
grep -h '^ADDED ' "$log" || true
grep -h '^MISSED ' "$log" || true
