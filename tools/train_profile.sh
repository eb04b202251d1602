#!/usr/bin/env bash
# Trains a profile build (ZOBRIK_PROFILE=generate): its engine and its
# program clean sample captures, so that the branch counts they leave in
# DATA_DIR show the paths a capture takes.  The counts of an earlier
# training are dropped first.
#
#   train_profile.sh BUILD_DIR DATA_DIR
#
# The captures are a generated one of every shape, with CR LF and with LF
# line ends (another seed than the benchmarks' capture), and the bundled
# examples; they are cleaned plain, justified, unwrapped and at other
# widths, by the engine alone and by the program on copies of them.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
data_dir=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$data_dir"
mkdir -p "$data_dir"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ZOBRIK_INI=$root/examples/ZOBRIK.INI

"$build_dir/bench/make_capture" 4 2026 > "$scratch/crlf.txt"
tr -d '\r' < "$scratch/crlf.txt" > "$scratch/lf.txt"
driver=$build_dir/bench/zobrik_engine_driver
for switches in "" -J -U -60; do
    for capture in crlf lf; do
        # The driver ends with 1 for a text that came out unchanged.
        # shellcheck disable=SC2086  # the switches are words
        "$driver" --as-run $switches "$scratch/$capture.txt" "$scratch/out.txt" || [ $? -eq 1 ]
    done
done

mkdir -p "$scratch/copy" "$scratch/tmp"
for switches in "" -J; do
    rm -f "$scratch/copy/"*
    cp "$scratch/crlf.txt" "$scratch/copy/CAPTURE.TXT"
    for file in "$root"/examples/*; do
        case "$file" in *.INI | *.ini) ;; *) cp "$file" "$scratch/copy/" ;; esac
    done
    # shellcheck disable=SC2086
    (cd "$scratch/copy" && TEMP=$scratch/tmp "$build_dir/zobrik" -B- $switches '*' > /dev/null)
done
echo "Profile trained: $(find "$data_dir" -name '*.gcda' | wc -l) count files in $data_dir"
