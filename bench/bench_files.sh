#!/usr/bin/env bash
# Whole runs of the program over many files, wall time with everything the
# program does (backups, moves into place, durability):
#  - 15 captures of 50 MB, with the default number of workers and with
#    ZOBRIK_JOBS=1, which must give the same files;
#  - 2,000 files of 4 KB that all change, next to sed -i.bak over the same
#    files, and a second run over its results, which must rewrite nothing.
# Prints medians and their ratios; sets no limits.
set -euo pipefail
source "$(dirname "$0")/support.sh"

# ---- Many large files: the workers ------------------------------------------
mb=$(scaled_mb 50)
large=15
mkdir -p "$scratch/large"
for ((i = 0; i < large; i++)); do
    "$bin/make_capture" "$mb" $((i + 1)) > "$scratch/large/C$i.TXT"
done
fresh_large() {
    rm -rf "$scratch/work"
    cp -a "$scratch/large" "$scratch/work"
    settle
}
sums() { (cd "$scratch/work" && cksum ./*); }
in_work=(env -C "$scratch/work")
# The disk's floor for such a set: its bytes written once to one new file
# and forced to the disk.  No run that makes every file durable can be
# quicker, however many workers it has.
large_bytes=$(cat "$scratch/large/"*.TXT | wc -c)
same=yes
for ((round = 0; round < runs; round++)); do
    sample default fresh_large 0 -o "$scratch/log" \
        "${in_work[@]}" -u ZOBRIK_JOBS TEMP="$scratch/tmp" "$zobrik" '*.TXT'
    sums > "$scratch/default.sums"
    sample one fresh_large 0 -o "$scratch/log" \
        "${in_work[@]}" TEMP="$scratch/tmp" ZOBRIK_JOBS=1 "$zobrik" '*.TXT'
    sums | cmp -s - "$scratch/default.sums" || same=NO
    sample floor fresh_large 0 dd if=/dev/zero of="$scratch/work/FLOOR" bs=1M \
        count="$large_bytes" iflag=count_bytes conv=fdatasync status=none
done
rm -rf "$scratch/large" "$scratch/work"

echo "$large captures of $(size_name "$mb") (CR LF), median of $runs runs"
printf '  %-46s %8s %8s\n' "" "wall s" "CPU s"
printf '  %-46s %8.3f %8.3f\n' "ZOBRIK_JOBS=1" "$(median_of one wall)" "$(median_of one cpu)"
printf '  %-46s %8.3f %8.3f\n' "default workers ($cpus CPUs)" "$(median_of default wall)" \
    "$(median_of default cpu)"
printf '  %-46s %8.3f\n' "the same bytes written once and forced (dd)" "$(median_of floor wall)"
printf '  %-46s %8s\n' "ZOBRIK_JOBS=1 / default   (target >= 6)" \
    "$(ratio "$(median_of one wall)" "$(median_of default wall)")"
printf '  %-46s %8s\n' "ZOBRIK_JOBS=1 / dd: the most the disk allows" \
    "$(ratio "$(median_of one wall)" "$(median_of floor wall)")"
printf '  %-46s %8s\n' "the same files and backups from both" "$same"
echo

# ---- Many small files -------------------------------------------------------
count=$(scaled_count 2000)
# Each file about 4 KB of paragraphs whose first lines are too long, so that
# every file re-flows.
mkdir "$scratch/small"
awk -v dir="$scratch/small" -v count="$count" 'BEGIN {
    for (f = 0; f < count; f++) {
        name = sprintf("%s/F%04d.TXT", dir, f)
        size = 0
        for (p = 0; size < 4096; p++) {
            line = ""
            for (w = 0; w < 16; w++) line = line sprintf("word%d%d ", f % 97, p * 16 + w)
            text = line "\nand the end of the paragraph.\n\n"
            printf "%s", text > name
            size += length(text)
        }
        close(name)
    }
}'
names=()
for file in "$scratch"/small/*.TXT; do names+=("${file##*/}"); done

fresh_copy() {  # DIRECTORY: a new copy of the small files there
    rm -rf "${scratch:?}/$1"
    cp -a "$scratch/small" "$scratch/$1"
    settle
}
fresh_z() { fresh_copy z; }
fresh_s() { fresh_copy s; }
# A file rewritten gets a new inode or a new time; one left alone keeps both.
snapshot() { (cd "$1" && find . -type f -printf '%i %T@ %s %m %f\n' | sort); }
# The second run starts from the first one's results.
again() {
    rm -rf "$scratch/z2"
    cp -a "$scratch/z" "$scratch/z2"
    settle
    snapshot "$scratch/z2" > "$scratch/before"
}
sed_again() {
    rm -rf "$scratch/s2"
    cp -a "$scratch/z" "$scratch/s2"
    settle
}
rewritten=0
for ((round = 0; round < runs; round++)); do
    sample zobrik fresh_z 0 -o "$scratch/log" \
        env -C "$scratch/z" TEMP="$scratch/tmp" "$zobrik" '*.TXT'
    sample sed fresh_s 0 sed -i.bak 's/ *$//' "${names[@]/#/$scratch/s/}"
    sample again again 0 -o "$scratch/log" \
        env -C "$scratch/z2" TEMP="$scratch/tmp" "$zobrik" '*.TXT'
    snapshot "$scratch/z2" > "$scratch/after"
    if ! cmp -s "$scratch/before" "$scratch/after"; then
        rewritten=$(diff "$scratch/before" "$scratch/after" | grep -c '^>' || true)
        diff "$scratch/before" "$scratch/after" | head -6 > "$scratch/rewritten"
    fi
    sample sed_again sed_again 0 sed -i.bak 's/ *$//' "${names[@]/#/$scratch/s2/}"
done
backups=$(find "$scratch/z" -name '*.BAK' | wc -l)

seconds_row() { printf '  %-46s %8.3f\n' "$1" "$(median_of "$2" wall)"; }
ratio_row() {
    printf '  %-46s %8s\n' "$1" "$(ratio "$(median_of "$2" wall)" "$(median_of "$3" wall)")"
}
echo "$count files of 4 KB, wall seconds, median of $runs runs"
seconds_row "zobrik, every file changes" zobrik
seconds_row "sed -i.bak 's/ *\$//' on the same files" sed
ratio_row "zobrik / sed              (target <= 0.6)" zobrik sed
printf '  %-46s %8s\n' "backups made" "$backups of $count"
seconds_row "zobrik again over its own results" again
seconds_row "sed -i.bak over those results" sed_again
ratio_row "zobrik again / sed" again sed_again
if [ "$rewritten" = 0 ]; then
    echo "  second runs: not one file rewritten (inodes, times, sizes and modes as before)"
else
    echo "  second runs: FILES WERE REWRITTEN ($rewritten entries differ in a run):"
    sed 's/^/    /' "$scratch/rewritten"
fi
