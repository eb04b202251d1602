#!/usr/bin/env bash
# The text engine on a synthetic capture of 1 MB and of 50 MB, next to
# `fmt -w 75` and a plain line copy (awk '{print}') on the same files.
set -euo pipefail
build=${1:?build directory}
bin=$build/bench
work=$build/bench-work/engine
mkdir -p "$work"
measure=$bin/measure_command

best_of_three() {  # prints "seconds peak_kib" of the fastest of three runs
    local best="" line
    for _ in 1 2 3; do
        line=$("$measure" "$@")
        if [ -z "$best" ] || awk -v a="${line%% *}" -v b="${best%% *}" 'BEGIN{exit !(a<b)}'; then
            best=$line
        fi
    done
    echo "$best"
}

printf '%-8s %-22s %9s %12s\n' size tool seconds peak_KiB
for size in 1 50; do
    capture=$work/capture-$size.txt
    [ -s "$capture" ] || "$bin/make_capture" "$size" > "$capture"
    z=$(best_of_three "$bin/zobrik_engine_driver" "$capture" "$work/out-$size.txt")
    f=$(best_of_three -o /dev/null fmt -w 75 "$capture")
    a=$(best_of_three -o /dev/null awk '{print}' "$capture")
    printf '%-8s %-22s %9s %12s\n' "${size}MB" "zobrik engine" $z "${size}MB" "fmt -w 75" $f \
        "${size}MB" "awk '{print}'" $a
    awk -v z="${z%% *}" -v f="${f%% *}" -v a="${a%% *}" -v s="$size" 'BEGIN {
        printf "%-8s fmt/zobrik time ratio %.2f (target >= 5), awk/zobrik %.2f\n", s "MB", f / z, a / z }'
    eval "mem_$size=${z##* }"
done
awk -v m1="$mem_1" -v m50="$mem_50" 'BEGIN {
    printf "zobrik peak memory: %d KiB at 1 MB, %d KiB at 50 MB, difference %d KiB (target within 1024)\n",
           m1, m50, m50 - m1 }'
