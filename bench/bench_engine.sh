#!/usr/bin/env bash
# The engine and the whole program on one capture of 50 MB, with CR LF and
# with LF line ends, next to `fmt -w 75` on the same file in the same go.
#
# The engine runs in the driver's --as-run form: the sample settings, and
# run control's own clean of a file, with the per-line poll of a run.  The
# program runs on a copy of the file, with its backup, its moves into place
# and its durability, in the plain console (standard input not a terminal),
# and, where script(1) is there, on a pseudo-terminal as well, where the
# keyboard poll reads the terminal.  The program cleans such a file in
# pieces on its helpers (up to eight); it runs once more with ZOBRIK_JOBS=1,
# on one thread as the driver does.  Each run's output of the program is
# compared with the driver's.  Prints
# medians and their ratios; sets no limits.
set -euo pipefail
source "$(dirname "$0")/support.sh"

mb=$(scaled_mb 50)
driver=$bin/zobrik_engine_driver
make_captures "$mb" 1994 "$scratch/crlf.txt" "$scratch/lf.txt"
mkdir -p "$scratch/copy"
# zobrik in the copy's directory
program=(env -C "$scratch/copy" TEMP="$scratch/tmp" "$zobrik")
one_thread=(env -C "$scratch/copy" TEMP="$scratch/tmp" ZOBRIK_JOBS=1 "$zobrik")
# the same on a terminal of its own
terminal=()
if command -v script > /dev/null; then
    term=${TERM:-xterm}
    [ "$term" != dumb ] || term=xterm
    terminal=(env -C "$scratch/copy" TEMP="$scratch/tmp" TERM="$term"
        script -qfec "$(printf '%q ' "$zobrik" CAPTURE.TXT)" /dev/null)
fi

copy_in() {
    rm -f "$scratch/copy/"*
    cp "$scratch/$ending.txt" "$scratch/copy/CAPTURE.TXT"
    settle
}
same_plain_crlf=yes same_plain_lf=yes same_j_crlf=yes same_j_lf=yes
differs() { declare -g "same_${1}_$ending=NO"; }  # plain|j

for ((round = 0; round < runs; round++)); do
    for ending in crlf lf; do
        input=$scratch/$ending.txt
        sample "fmt_$ending" settle 0 -o "$scratch/fmt.out" fmt -w 75 "$input"
        # Each begins with the disk settled, so that no run pays for the
        # writing out of the one before it.
        sample "driver_$ending" settle "0 1" "$driver" --as-run "$input" "$scratch/driver.out"
        sample "driver_j_$ending" settle "0 1" "$driver" --as-run -J "$input" "$scratch/driver-j.out"
        sample "program_$ending" copy_in 0 -o "$scratch/program.log" "${program[@]}" CAPTURE.TXT
        cmp -s "$scratch/copy/CAPTURE.TXT" "$scratch/driver.out" || differs plain
        sample "one_thread_$ending" copy_in 0 -o "$scratch/program.log" "${one_thread[@]}" \
            CAPTURE.TXT
        cmp -s "$scratch/copy/CAPTURE.TXT" "$scratch/driver.out" || differs plain
        sample "program_j_$ending" copy_in 0 -o "$scratch/program.log" "${program[@]}" -J \
            CAPTURE.TXT
        cmp -s "$scratch/copy/CAPTURE.TXT" "$scratch/driver-j.out" || differs j
        if [ ${#terminal[@]} -gt 0 ]; then
            sample "terminal_$ending" copy_in 0 -o "$scratch/terminal.log" "${terminal[@]}"
            cmp -s "$scratch/copy/CAPTURE.TXT" "$scratch/driver.out" || differs plain
        fi
    done
done

row() {  # LABEL NAME FIELD: the median of NAME_crlf and NAME_lf
    [ -n "${samples[${2}_crlf.$3]:-}" ] || return 0
    printf '  %-46s %8.3f %8.3f\n' "$1" "$(median_of "${2}_crlf" "$3")" \
        "$(median_of "${2}_lf" "$3")"
}
ratio_row() {  # LABEL A B FIELD: A/B for each line end
    local ending values=()
    [ -n "${samples[${2}_crlf.$4]:-}" ] || return 0
    for ending in crlf lf; do
        values+=("$(ratio "$(median_of "${2}_$ending" "$4")" "$(median_of "${3}_$ending" "$4")")")
    done
    printf '  %-46s %8s %8s\n' "$1" "${values[@]}"
}

echo "One capture of $(size_name "$mb"), sample settings, median of $runs runs"
echo
printf '  %-46s %8s %8s\n' "CPU seconds (user + system)" "CR LF" "LF"
row "fmt -w 75" fmt cpu
row "engine (driver, with the program's poll)" driver cpu
row "engine -J" driver_j cpu
row "zobrik on a copy" program cpu
row "zobrik on a copy, ZOBRIK_JOBS=1" one_thread cpu
row "zobrik -J on a copy" program_j cpu
row "zobrik on a copy, on a terminal" terminal cpu
ratio_row "fmt / engine             (target >= 5)" fmt driver cpu
ratio_row "fmt / zobrik" fmt program cpu
ratio_row "fmt / zobrik on a terminal" fmt terminal cpu
ratio_row "engine -J / engine       (target <= 1.3)" driver_j driver cpu
ratio_row "zobrik -J / zobrik" program_j program cpu
printf '  %-46s %8s %8s\n' "zobrik's files are the driver's (plain/-J)" \
    "$same_plain_crlf/$same_j_crlf" "$same_plain_lf/$same_j_lf"
echo
printf '  %-46s %8s %8s\n' "Wall seconds, one file" "CR LF" "LF"
row "fmt -w 75 file > out" fmt wall
row "zobrik file (backup, moves, durability)" program wall
row "zobrik file on a terminal" terminal wall
row "zobrik file, ZOBRIK_JOBS=1 (one thread)" one_thread wall
ratio_row "fmt / zobrik             (target >= 4)" fmt program wall
ratio_row "fmt / zobrik, ZOBRIK_JOBS=1" fmt one_thread wall
ratio_row "fmt / zobrik on a terminal" fmt terminal wall
