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
timed fresh_large 0 -o "$scratch/log" env -C "$scratch/work" -u ZOBRIK_JOBS TEMP="$scratch/tmp" \
    "$zobrik" '*.TXT'
default_wall=$wall default_cpu=$cpu
(cd "$scratch/work" && cksum ./*) > "$scratch/default.sums"
timed fresh_large 0 -o "$scratch/log" env -C "$scratch/work" TEMP="$scratch/tmp" ZOBRIK_JOBS=1 \
    "$zobrik" '*.TXT'
one_wall=$wall one_cpu=$cpu
(cd "$scratch/work" && cksum ./*) > "$scratch/one.sums"
cmp -s "$scratch/default.sums" "$scratch/one.sums" && same=yes || same=NO
rm -rf "$scratch/large" "$scratch/work"

echo "$large captures of $(size_name "$mb") (CR LF), median of $runs runs"
printf '  %-44s %8s %8s\n' "" "wall s" "CPU s"
printf '  %-44s %8s %8s\n' "ZOBRIK_JOBS=1" "$one_wall" "$one_cpu"
printf '  %-44s %8s %8s\n' "default workers ($cpus CPUs)" "$default_wall" "$default_cpu"
printf '  %-44s %8s\n' "ZOBRIK_JOBS=1 / default (target >= 6)" "$(ratio "$one_wall" "$default_wall")"
printf '  %-44s %8s\n' "the same files and backups from both" "$same"
echo

# ---- Many small files -------------------------------------------------------
count=$(scaled_count 2000)
# Each file about 4 KB of paragraphs whose first lines are too long, so that
# every file re-flows.
awk -v dir="$scratch/small" -v count="$count" 'BEGIN {
    system("mkdir -p " dir)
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
timed fresh_z 0 -o "$scratch/log" env -C "$scratch/z" TEMP="$scratch/tmp" "$zobrik" '*.TXT'
zobrik_wall=$wall
backups=$(find "$scratch/z" -name '*.BAK' | wc -l)
timed fresh_s 0 sed -i.bak 's/ *$//' "${names[@]/#/$scratch/s/}"
sed_wall=$wall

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
timed again 0 -o "$scratch/log" env -C "$scratch/z2" TEMP="$scratch/tmp" "$zobrik" '*.TXT'
again_wall=$wall
snapshot "$scratch/z2" > "$scratch/after"
timed sed_again 0 sed -i.bak 's/ *$//' "${names[@]/#/$scratch/s2/}"
sed_again_wall=$wall

echo "$count files of 4 KB, wall seconds, median of $runs runs"
printf '  %-44s %8s\n' "zobrik, every file changes" "$zobrik_wall"
printf '  %-44s %8s\n' "sed -i.bak 's/ *\$//' on the same files" "$sed_wall"
printf '  %-44s %8s\n' "zobrik / sed           (target <= 0.6)" "$(ratio "$zobrik_wall" "$sed_wall")"
printf '  %-44s %8s\n' "backups made" "$backups of $count"
printf '  %-44s %8s\n' "zobrik again over its own results" "$again_wall"
printf '  %-44s %8s\n' "sed -i.bak over those results" "$sed_again_wall"
printf '  %-44s %8s\n' "zobrik again / sed" "$(ratio "$again_wall" "$sed_again_wall")"
if cmp -s "$scratch/before" "$scratch/after"; then
    echo "  second run: not one file rewritten (inodes, times, sizes and modes as before)"
else
    echo "  second run: FILES WERE REWRITTEN ($(diff "$scratch/before" "$scratch/after" |
        grep -c '^>') entries differ):"
    diff "$scratch/before" "$scratch/after" | head -6 | sed 's/^/    /'
fi
