#!/usr/bin/env bash
# Cleans a scratch copy of the bundled examples and shows what changed.
set -euo pipefail
build_dir=${1:-build/release}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$root/$build_dir/examples-run
rm -rf "$scratch"
mkdir -p "$scratch/original" "$scratch/cleaned"
for file in "$root"/examples/*; do
    [ -f "$file" ] || continue
    case "$file" in *.INI|*.ini) continue ;; esac
    cp -p "$file" "$scratch/original/"
done
cp -p "$scratch"/original/* "$scratch/cleaned/"
for file in "$scratch"/cleaned/*; do
    "$root/$build_dir/bench/zobrik_engine_driver" "$file" "$file.new"
    if cmp -s "$file" "$file.new"; then rm "$file.new"; else mv "$file.new" "$file"; fi
done
echo "Cleaned copies are in $scratch/cleaned; changes:"
diff -u -r "$scratch/original" "$scratch/cleaned" || true
