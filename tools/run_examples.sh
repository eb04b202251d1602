#!/usr/bin/env bash
# Cleans a scratch copy of the bundled examples with the real program and
# shows what changed.
set -euo pipefail
build_dir=${1:-build/release}
root=$(cd "$(dirname "$0")/.." && pwd)
zobrik=$root/$build_dir/zobrik
scratch=$root/$build_dir/examples-run
rm -rf "$scratch"
mkdir -p "$scratch/original" "$scratch/cleaned" "$scratch/tmp"
for file in "$root"/examples/*; do
    [ -f "$file" ] || continue
    case "$file" in *.INI|*.ini) continue ;; esac
    cp -p "$file" "$scratch/original/"
done
cp -pr "$scratch/original/." "$scratch/cleaned/"
# The originals are kept in original/, so no backups are needed here.
status=0
(cd "$scratch/cleaned" && TEMP=$scratch/tmp "$zobrik" -B- '*') || status=$?
echo
echo "Cleaned copies are in $scratch/cleaned (exit code $status); changes:"
diff -u -r "$scratch/original" "$scratch/cleaned" || true
exit "$status"
