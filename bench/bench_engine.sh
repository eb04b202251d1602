#!/usr/bin/env bash
# The engine and the whole program on one capture of 50 MB, with CR LF and
# with LF line ends, next to `fmt -w 75` on the same file in the same go.
#
# The engine runs in the driver's --as-run form: the sample settings, and
# run control's own clean of a file, with the per-line poll of a run.  The
# program runs on a copy of the file, with its backup, its moves into place
# and its durability, in the plain console (standard input not a terminal).
# Prints medians and their ratios; sets no limits.
set -euo pipefail
source "$(dirname "$0")/support.sh"

mb=$(scaled_mb 50)
driver=$bin/zobrik_engine_driver
make_captures "$mb" 1994 "$scratch/crlf.txt" "$scratch/lf.txt"
mkdir -p "$scratch/copy"

copy_in() {
    rm -f "$scratch/copy/"*
    cp "$scratch/$ending.txt" "$scratch/copy/CAPTURE.TXT"
    settle
}
# zobrik in the copy's directory
program=(env -C "$scratch/copy" TEMP="$scratch/tmp" "$zobrik")

for ending in crlf lf; do
    input=$scratch/$ending.txt
    timed settle 0 -o "$scratch/fmt.out" fmt -w 75 "$input"
    declare "fmt_wall_$ending=$wall" "fmt_cpu_$ending=$cpu"
    timed : "0 1" "$driver" --as-run "$input" "$scratch/driver.out"
    declare "driver_cpu_$ending=$cpu"
    timed : "0 1" "$driver" --as-run -J "$input" "$scratch/driver-j.out"
    declare "driver_j_cpu_$ending=$cpu"
    timed copy_in 0 -o "$scratch/program.log" "${program[@]}" CAPTURE.TXT
    declare "program_wall_$ending=$wall" "program_cpu_$ending=$cpu"
    cmp -s "$scratch/copy/CAPTURE.TXT" "$scratch/driver.out" && same=yes || same=NO
    timed copy_in 0 -o "$scratch/program.log" "${program[@]}" -J CAPTURE.TXT
    declare "program_j_cpu_$ending=$cpu"
    cmp -s "$scratch/copy/CAPTURE.TXT" "$scratch/driver-j.out" && same_j=yes || same_j=NO
    declare "same_$ending=$same/$same_j"
done

row() {  # LABEL NAME: the values of NAME_crlf and NAME_lf
    local crlf=${2}_crlf lf=${2}_lf
    printf '  %-44s %8s %8s\n' "$1" "${!crlf}" "${!lf}"
}
ratio_row() {  # LABEL A B: A/B for each line end
    local a_crlf=${2}_crlf a_lf=${2}_lf b_crlf=${3}_crlf b_lf=${3}_lf
    printf '  %-44s %8s %8s\n' "$1" "$(ratio "${!a_crlf}" "${!b_crlf}")" \
        "$(ratio "${!a_lf}" "${!b_lf}")"
}

echo "One capture of $(size_name "$mb"), sample settings, median of $runs runs"
echo
printf '  %-44s %8s %8s\n' "CPU seconds (user + system)" "CR LF" "LF"
row "fmt -w 75" fmt_cpu
row "engine (driver, the program's per-line poll)" driver_cpu
row "engine -J" driver_j_cpu
row "zobrik on a copy" program_cpu
row "zobrik -J on a copy" program_j_cpu
ratio_row "fmt / engine           (target >= 5)" fmt_cpu driver_cpu
ratio_row "fmt / zobrik" fmt_cpu program_cpu
ratio_row "engine -J / engine     (target <= 1.3)" driver_j_cpu driver_cpu
ratio_row "zobrik -J / zobrik" program_j_cpu program_cpu
row "driver's output is the program's (plain/-J)" same
echo
printf '  %-44s %8s %8s\n' "Wall seconds, one file" "CR LF" "LF"
row "fmt -w 75 file > out" fmt_wall
row "zobrik file (backup, moves, durability)" program_wall
ratio_row "fmt / zobrik           (target >= 4)" fmt_wall program_wall
