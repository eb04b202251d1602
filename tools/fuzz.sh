#!/usr/bin/env bash
# Builds and runs the libFuzzer targets in their own build directory.
#   tools/fuzz.sh check BUILD_DIR          every target once over its seed corpus
#   tools/fuzz.sh run BUILD_DIR SECONDS    every target for SECONDS, corpus kept in BUILD_DIR
# Without clang the targets are skipped, and the script says so.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:?mode: check or run}
build_dir=${2:?build directory}
seconds=${3:-60}
jobs=$(nproc 2>/dev/null || echo 2)

compiler=""
for candidate in clang++ clang++-14; do
    if command -v "$candidate" >/dev/null 2>&1; then compiler=$candidate; break; fi
done
if [ -z "$compiler" ]; then
    echo "Fuzz targets skipped: clang++ is not installed (apt-get install clang-14 libfuzzer-14-dev)."
    exit 0
fi

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
      -DZOBRIK_FUZZ=ON -DZOBRIK_BUILD_TESTS=OFF -DZOBRIK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=0
for source in tests/fuzz/*_fuzz.cpp; do
    target=$(basename "$source" .cpp)
    seeds=tests/fuzz/corpus/${target%_fuzz}
    if [ ! -d "$seeds" ] || [ -z "$(ls -A "$seeds")" ]; then
        echo "$target: no seed corpus in $seeds" >&2
        failed=1
        continue
    fi
    if [ "$mode" = check ]; then
        # Every seed once: a regression input that fails again fails here.
        mapfile -t inputs < <(find "$seeds" -type f | sort)
        if "$build_dir/tests/fuzz/$target" -timeout=10 "${inputs[@]}" >"$build_dir/$target.log" 2>&1; then
            echo "$target: ${#inputs[@]} inputs passed"
        else
            echo "$target: FAILED (log follows)" >&2
            tail -n 40 "$build_dir/$target.log" >&2
            failed=1
        fi
        # Inputs of faults not mended yet must still fail, each on its own;
        # once one passes it belongs in the corpus.
        known=tests/fuzz/known/${target%_fuzz}
        if [ -d "$known" ]; then
            for input in "$known"/*; do
                if "$build_dir/tests/fuzz/$target" -timeout=10 "$input" >"$build_dir/$target.known.log" 2>&1; then
                    echo "$target: $input passes now: move it into $seeds" >&2
                    failed=1
                else
                    echo "$target: known fault still open: $input"
                fi
            done
        fi
    else
        corpus=$build_dir/corpus/${target%_fuzz}
        artifacts=$build_dir/artifacts/${target%_fuzz}/
        mkdir -p "$corpus" "$artifacts"
        echo "== $target for $seconds s"
        # In a child process, so that a fault found does not end the run: it
        # goes on finding others, and each failing input is kept.
        "$build_dir/tests/fuzz/$target" -fork=1 -ignore_crashes=1 -max_total_time="$seconds" \
            -timeout=10 -artifact_prefix="$artifacts" "$corpus" "$seeds" >"$build_dir/$target.log" 2>&1 || true
        grep -E '^#[0-9]+: cov' "$build_dir/$target.log" | tail -n 1
        found=$(find "$artifacts" -type f | wc -l)
        if [ "$found" -gt 0 ]; then
            echo "$target: $found failing inputs in $artifacts" >&2
            failed=1
        fi
    fi
done
exit $failed
