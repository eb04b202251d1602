#!/usr/bin/env bash
# The program's peak memory (the largest resident size of a process of it,
# as getrusage gives it) on captures of 1 MB and of 200 MB, with
# ZOBRIK_JOBS=1 and with the default number of workers.  Each run cleans a
# set of BENCH_MEM_FILES (default 4) copies, so that with several workers
# several files are in work at once.  Prints medians; sets no limits.
set -euo pipefail
source "$(dirname "$0")/support.sh"

files=${BENCH_MEM_FILES:-4}
small_mb=$(scaled_mb 1)
large_mb=$(scaled_mb 200)
for size in small large; do
    mb_name=${size}_mb
    "$bin/make_capture" "${!mb_name}" 7 > "$scratch/$size.txt"
done

fresh_set() {
    rm -rf "$scratch/work"
    mkdir "$scratch/work"
    for ((i = 0; i < files; i++)); do cp "$scratch/$size.txt" "$scratch/work/C$i.TXT"; done
    settle
}

for ((round = 0; round < runs; round++)); do
    for size in small large; do
        sample "one_$size" fresh_set 0 -o "$scratch/log" env -C "$scratch/work" \
            TEMP="$scratch/tmp" ZOBRIK_JOBS=1 "$zobrik" '*.TXT'
        sample "default_$size" fresh_set 0 -o "$scratch/log" env -C "$scratch/work" \
            -u ZOBRIK_JOBS TEMP="$scratch/tmp" "$zobrik" '*.TXT'
    done
done

active=$((files < cpus ? files : cpus))
row() {  # LABEL NAME
    local small large
    small=$(printf '%.0f' "$(median_of "${2}_small" peak)")
    large=$(printf '%.0f' "$(median_of "${2}_large" peak)")
    printf '  %-40s %10s %10s %10s\n' "$1" "$small" "$large" "$((large - small))"
}
echo "Peak resident memory, KiB, sets of $files files, median of $runs runs"
printf '  %-40s %10s %10s %10s\n' "" "$(size_name "$small_mb")" "$(size_name "$large_mb")" \
    "difference"
row "ZOBRIK_JOBS=1" one
row "default workers (up to $active at work)" default
echo "  (target: a difference within 1024 KiB per worker at work)"
