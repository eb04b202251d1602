#!/usr/bin/env bash
# Runs every benchmark script (bench/bench_*.sh) against the release build.
# Benchmarks print medians and ratios against reference tools run in the
# same go; they are not tests and set no limits.
#   BENCH_SCALE=0.02  sizes and small-file counts times 0.02: a quick run
#   BENCH_RUNS=N      runs of each command for its median (default 3)
#   BENCH_MEM_FILES=N files in each set of the memory benchmark (default 4)
set -euo pipefail
build_dir=${1:-build/release}
root=$(cd "$(dirname "$0")/.." && pwd)
for script in "$root"/bench/bench_*.sh; do
    [ -f "$script" ] || continue
    echo "== $(basename "$script" .sh)"
    bash "$script" "$root/$build_dir"
    echo
done
