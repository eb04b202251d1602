#!/usr/bin/env bash
# Runs every benchmark script (bench/bench_*.sh) against the release build.
# Benchmarks print ratios against reference tools run in the same go; they
# are not tests and set no limits.
set -euo pipefail
build_dir=${1:-build/release}
root=$(cd "$(dirname "$0")/.." && pwd)
for script in "$root"/bench/bench_*.sh; do
    [ -f "$script" ] || continue
    echo "== $(basename "$script" .sh)"
    bash "$script" "$root/$build_dir"
    echo
done
