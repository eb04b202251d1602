#!/usr/bin/env bash
# Compares the engine driver of a build with a baseline driver byte for byte
# (output and exit status) on varied captures: generated ones with several
# seeds and sizes, and variants of them with LF line ends, tabs and trailing
# blanks, a missing last line end, a Ctrl-Z, a NUL, lines too long for the
# arrays, and input through a pipe.  The generated ones are cleaned once more
# as a run cleans them, with the sample settings, under each of the switch
# sets -J, -U, -60 and -120.
#
#   compare_outputs.sh BUILD_DIR [BASELINE_DIR]
# BASELINE_DIR holds make_capture and zobrik_engine_driver (default
# /work/baseline).  Exits 1 at the first difference.
set -euo pipefail
build=${1:?build directory}
baseline=${2:-/work/baseline}
new_driver=$build/bench/zobrik_engine_driver
old_driver=$baseline/zobrik_engine_driver
generator=$baseline/make_capture
[ -x "$generator" ] || generator=$build/bench/make_capture
work=$build/bench-work/compare
rm -rf "$work"
mkdir -p "$work"

compared=0
compare() {  # compare NAME: runs both drivers on $work/NAME
    local input=$work/$1 old_status=0 new_status=0
    "$old_driver" "$input" "$work/old.out" 2>/dev/null || old_status=$?
    "$new_driver" "$input" "$work/new.out" 2>/dev/null || new_status=$?
    if [ "$old_status" != "$new_status" ] || ! cmp -s "$work/old.out" "$work/new.out"; then
        echo "DIFFERENT: $1 (exit $old_status vs $new_status)"
        cmp "$work/old.out" "$work/new.out" | head -1 || true
        exit 1
    fi
    compared=$((compared + 1))
}
sample_ini=$(cd "$(dirname "$0")/.." && pwd)/examples/ZOBRIK.INI
compare_as_run() {  # compare_as_run NAME SWITCH...: both drivers as a run cleans
    local input=$work/$1 old_status=0 new_status=0
    shift
    ZOBRIK_INI=$sample_ini "$old_driver" --as-run "$@" "$input" "$work/old.out" 2>/dev/null ||
        old_status=$?
    ZOBRIK_INI=$sample_ini "$new_driver" --as-run "$@" "$input" "$work/new.out" 2>/dev/null ||
        new_status=$?
    if [ "$old_status" != "$new_status" ] || ! cmp -s "$work/old.out" "$work/new.out"; then
        echo "DIFFERENT: $input with ${*:-no switches} (exit $old_status vs $new_status)"
        exit 1
    fi
    compared=$((compared + 1))
}

for seed in 1 7 1994 31337; do
    for size in 0.01 0.3 2; do
        base=cap-$seed-$size
        "$generator" "$size" "$seed" > "$work/$base"
        compare "$base"
        for switches in "" -J -U -60 -120; do
            # shellcheck disable=SC2086 # a set of switches, split on purpose
            compare_as_run "$base" $switches
        done
        tr -d '\r' < "$work/$base" > "$work/$base.lf"
        compare "$base.lf"
        # Tabs for some blanks, trailing blanks and leading CRs on some lines.
        awk 'NR % 5 == 0 { gsub(/  /, "\t") } NR % 7 == 0 { $0 = $0 "   \t" }
             NR % 11 == 0 { $0 = "\r\r" $0 } { print }' "$work/$base.lf" > "$work/$base.mixed"
        compare "$base.mixed"
        bytes=$(wc -c < "$work/$base")
        head -c $((bytes / 2 + 17)) "$work/$base" > "$work/$base.cut"  # no last line end
        compare "$base.cut"
        { head -c $((bytes / 3)) "$work/$base"; printf '\032'; cat "$work/$base"; } > "$work/$base.ctrlz"
        compare "$base.ctrlz"
        { head -c $((bytes / 2)) "$work/$base"; printf 'x\000y\n'; } > "$work/$base.nul"
        compare "$base.nul"
        awk 'NR == 40 { s = ""; for (i = 0; i < 140; i++) s = s "word "; $0 = s } { print }' \
            "$work/$base.lf" > "$work/$base.toolong"
        compare "$base.toolong"
    done
done

# Through a pipe, the new driver gives the same bytes as from the file.
"$generator" 1 5 > "$work/piped"
"$old_driver" "$work/piped" "$work/old.out" || true
cat "$work/piped" | "$new_driver" - "$work/new.out" || true
cmp "$work/old.out" "$work/new.out" || { echo "DIFFERENT: piped input"; exit 1; }
compared=$((compared + 1))

echo "identical: $compared inputs"
