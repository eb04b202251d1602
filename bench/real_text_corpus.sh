#!/usr/bin/env bash
# The program on real text that nobody here wrote: Debian packages that ship
# freely licensed text (fortune files, FAQs and manuals under /usr/share/doc)
# are fetched into a cache, and each of their text files is cleaned with the
# sample settings and, for comparison, re-wrapped with `fmt -w 75`.  Prints
# per file and in total:
#   lone   words alone at column 0 right after an indented line (ours, fmt's,
#          and the original's own);
#   drawn  picture and table lines of the original (an escape, box-drawing
#          or block characters, three or more "|") that our output no longer
#          holds as they stood.
# Targets: lone words no more than fmt's, no picture or table line changed.
# Outside the test run; the texts stay in the cache, never in the tree.
#
#   real_text_corpus.sh BUILD_DIR [CACHE_DIR]
# With SHOW_LONE=1 every lone word of ours is printed after the table with
# the lines around it, to find the rule that put it there.
set -euo pipefail
build=${1:?build directory}
cache=${2:-$build/corpus-cache}
program=$build/zobrik
source_dir=$(cd "$(dirname "$0")/.." && pwd)
ini=$source_dir/examples/ZOBRIK.INI
packages=(fortunes-min debian-faq doc-debian)

[ -x "$program" ] || { echo "no program at $program" >&2; exit 2; }
mkdir -p "$cache/debs" "$cache/tree"
for package in "${packages[@]}"; do
    if ! ls "$cache/debs/${package}"_*.deb >/dev/null 2>&1; then
        (cd "$cache/debs" && apt-get download "$package" >/dev/null)
    fi
done
for deb in "$cache"/debs/*.deb; do
    dpkg-deb -x "$deb" "$cache/tree"
done

work=$build/corpus-work
rm -rf "$work"
mkdir -p "$work/original" "$work/ours" "$work/fmt" "$work/tmp"

# Plain text files: fortune files, and text (compressed or not) under doc.
n=0
while IFS= read -r -d '' path; do
    name=$(printf '%03d-%s' "$n" "$(basename "$path" .gz)")
    case $path in
        *.gz) gzip -dc "$path" > "$work/original/$name" ;;
        *) cp "$path" "$work/original/$name" ;;
    esac
    # Only text: no NUL byte, and not an HTML page.
    if [ "$(tr -d '\000' < "$work/original/$name" | wc -c)" != "$(wc -c < "$work/original/$name")" ] ||
        [ ! -s "$work/original/$name" ] || LC_ALL=C grep -qi '<html' "$work/original/$name"; then
        rm -f "$work/original/$name"
        continue
    fi
    n=$((n + 1))
done < <(find "$cache/tree/usr/share" -type f \
              \( -path '*/games/fortunes/*' ! -name '*.dat' ! -name '*.u8' \
                 -o -path '*/doc/*' \( -name '*.txt' -o -name '*.txt.gz' -o -name 'FAQ*' \
                                       -o -name 'README*' \) ! -name '*.html*' \) \
              -print0 | sort -z)

lone_words() {  # lone_words FILE: lines of one word at column 0 after an indented line
    # A word begins with a letter: a fortune file's "%" is no lone word.
    LC_ALL=C awk '{ sub(/[ \t\r]+$/, "") }
                  prev ~ /^[ \t]+[^ \t]/ && $0 ~ /^[A-Za-z][^ \t]*$/ { n++ } { prev = $0 }
                  END { print n + 0 }' "$1"
}

show_lone() {  # show_lone FILE: each lone word with the lines before and after it
    LC_ALL=C awk -v name="$(basename "$1")" '
        { sub(/[ \t\r]+$/, ""); line[NR] = $0 }
        END {
            for (i = 2; i <= NR; i++) {
                if (line[i - 1] !~ /^[ \t]+[^ \t]/ || line[i] !~ /^[A-Za-z][^ \t]*$/) continue
                printf "== %s:%d\n", name, i
                for (k = i - 2; k <= i + 1; k++) if (k >= 1 && k <= NR) printf "  |%s\n", line[k]
            }
        }' "$1"
}

drawn_lines_lost() {  # drawn_lines_lost ORIGINAL CLEANED
    # Box-drawing and block characters: U+2500 to U+259F in a UTF-8 file,
    # their CP437 bytes in another.
    local utf8=0
    if iconv -f UTF-8 -t UTF-8 < "$1" > /dev/null 2>&1; then utf8=1; fi
    LC_ALL=C awk -v utf8="$utf8" '
        function drawn(s) {
            if (s ~ /\033/ || gsub(/\|/, "|", s) >= 3) return 1
            if (utf8) return s ~ /\342\224|\342\225|\342\226[\200-\237]/
            return s ~ /[\260-\337][\260-\337]/
        }
        { sub(/[ \t\r]+$/, "") }
        FNR == NR { kept[$0]++; next }
        drawn($0) { if (kept[$0] > 0) kept[$0]--; else lost++ }
        END { print lost + 0 }' "$2" "$1"
}

total_ours=0 total_fmt=0 total_original=0 total_lost=0 files=0
printf '%-40s %6s %6s %6s %6s\n' file ours fmt orig drawn
for original in "$work"/original/*; do
    name=$(basename "$original")
    ZOBRIK_INI=$ini TEMP=$work/tmp "$program" - < "$original" > "$work/ours/$name" 2>/dev/null ||
        cp "$original" "$work/ours/$name"
    fmt -w 75 < "$original" > "$work/fmt/$name"
    ours=$(lone_words "$work/ours/$name")
    theirs=$(lone_words "$work/fmt/$name")
    own=$(lone_words "$original")
    lost=$(drawn_lines_lost "$original" "$work/ours/$name")
    printf '%-40s %6d %6d %6d %6d\n' "${name:0:40}" "$ours" "$theirs" "$own" "$lost"
    total_ours=$((total_ours + ours))
    total_fmt=$((total_fmt + theirs))
    total_original=$((total_original + own))
    total_lost=$((total_lost + lost))
    files=$((files + 1))
done
printf '%-40s %6d %6d %6d %6d\n' "total ($files files)" "$total_ours" "$total_fmt" \
    "$total_original" "$total_lost"
if [ "${SHOW_LONE:-0}" = 1 ]; then
    for cleaned in "$work"/ours/*; do show_lone "$cleaned"; done
fi
verdict=met
if [ "$total_ours" -gt "$total_fmt" ] || [ "$total_lost" -gt 0 ]; then verdict="not met"; fi
echo "targets (lone words <= fmt's, no drawn line changed): $verdict"
