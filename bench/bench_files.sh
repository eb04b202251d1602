#!/usr/bin/env bash
# Whole runs over many files: 2,000 files of 4 KB that all change, and the
# same 2,000 when none changes, each next to sed -i.bak over the same files
# in the same go.  Prints the time ratios, and checks that the run over the
# unchanged set rewrote not one file.  Not a test: no limits.
set -euo pipefail
build_dir=$(cd "${1:-build/release}" && pwd)
zobrik=$build_dir/zobrik
[ -x "$zobrik" ] || { echo "no $zobrik: build first"; exit 1; }
scratch=$(mktemp -d "$build_dir/bench-files.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
count=2000
rounds=3

# One 4 KB file: paragraphs whose first lines are too long (they re-flow),
# or short lines that stay as they are.
make_files() {  # directory kind
    mkdir -p "$1"
    awk -v dir="$1" -v kind="$2" -v count="$count" 'BEGIN {
        for (f = 0; f < count; f++) {
            name = sprintf("%s/F%04d.TXT", dir, f)
            size = 0
            for (p = 0; size < 4096; p++) {
                if (kind == "changing") {
                    line = ""
                    for (w = 0; w < 16; w++) line = line sprintf("word%d%d ", f % 97, p * 16 + w)
                    text = line "\nand the end of the paragraph.\n\n"
                } else {
                    text = sprintf("Short line %d of file %d.\nAnother short one.\n\n", p, f)
                }
                printf "%s", text > name
                size += length(text)
            }
            close(name)
        }
    }'
}

seconds_of() {  # command...: prints the seconds it took
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}

best() { printf '%s\n' "$@" | sort -g | head -1; }

make_files "$scratch/changing" changing
make_files "$scratch/unchanging" unchanging
mkdir -p "$scratch/tmp"

for kind in changing unchanging; do
    zobrik_times=() sed_times=()
    for ((round = 0; round < rounds; round++)); do
        rm -rf "$scratch/z" "$scratch/s"
        cp -a "$scratch/$kind" "$scratch/z"
        cp -a "$scratch/$kind" "$scratch/s"
        (cd "$scratch/z" && find . -type f -printf '%i %T@ %m %f\n' | sort > "$scratch/before")
        zobrik_times+=("$(cd "$scratch/z" && TEMP=$scratch/tmp seconds_of "$zobrik" '*.TXT')")
        sed_times+=("$(seconds_of sed -i.bak 's/ *$//' "$scratch"/s/*.TXT)")
        (cd "$scratch/z" && find . -type f -printf '%i %T@ %m %f\n' | sort > "$scratch/after")
    done
    z=$(best "${zobrik_times[@]}")
    s=$(best "${sed_times[@]}")
    printf '%-10s %d files: zobrik %.3f s, sed -i.bak %.3f s, ratio %.2f\n' \
        "$kind" "$count" "$z" "$s" "$(echo "$z / $s" | bc -l)"
    if [ "$kind" = changing ]; then
        backups=$(find "$scratch/z" -name '*.BAK' | wc -l)
        echo "           backups made: $backups of $count"
    else
        if cmp -s "$scratch/before" "$scratch/after"; then
            echo "           unchanged set: not one file rewritten (inodes, times and modes as before)"
        else
            echo "           unchanged set: FILES WERE REWRITTEN:"
            diff "$scratch/before" "$scratch/after" | head
        fi
    fi
done
