# shellcheck shell=bash
# shellcheck disable=SC2034  # the values are for the scripts that source this
# Shared by the bench_*.sh scripts (sourced, not run).
#
# BENCH_SCALE (default 1) multiplies every file size and the number of small
# files, so that BENCH_SCALE=0.02 makes a quick run; BENCH_RUNS (default 3)
# is how many times each command runs for its median.  Every script works in
# its own scratch directory under $TMPDIR (else /tmp), removed at its end.
# The program and the engine driver always read the sample settings, so
# that the figures of one machine compare from run to run.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${1:?build directory}" && pwd)
zobrik=$build_dir/zobrik
bin=$build_dir/bench
measure=$bin/measure_command
for tool in "$zobrik" "$measure" "$bin/make_capture" "$bin/zobrik_engine_driver"; do
    [ -x "$tool" ] || { echo "no $tool: build first"; exit 1; }
done
export ZOBRIK_INI=$bench_root/examples/ZOBRIK.INI
# The program's own number of workers, unless a run sets one.
unset ZOBRIK_JOBS
runs=${BENCH_RUNS:-3}
scale=${BENCH_SCALE:-1}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zobrik-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The program's private directory must be on the files' file system.
mkdir -p "$scratch/tmp"

# The number of CPUs this process may use: the program's default number of
# workers.
cpus=$(nproc)

scaled_mb() {  # MEGABYTES: the size scaled, in megabytes
    awk -v mb="$1" -v s="$scale" 'BEGIN { printf "%.6g", mb * s }'
}

scaled_count() {  # COUNT: the count scaled, at least 1
    awk -v n="$1" -v s="$scale" 'BEGIN { c = int(n * s + 0.5); print (c < 1 ? 1 : c) }'
}

size_name() {  # MEGABYTES: "50 MB", "0.2 MB", "4 KB"
    awk -v mb="$1" 'BEGIN { if (mb < 1) printf "%g KB", mb * 1024; else printf "%g MB", mb }'
}

median() {  # VALUES...
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() {  # A B: A / B with two decimals
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}

# sample LABEL PREPARE OK_STATUSES [-o OUTPUT] COMMAND ARGS...
# Runs PREPARE (a function, or ":"; not timed), then the command once under
# measure_command with standard input from /dev/null, and keeps its wall
# time, CPU time and peak memory under LABEL.  Ends the script when the exit
# status is not among OK_STATUSES (a list such as "0" or "0 1").  The
# commands compared are sampled in turn, round after round, so that a
# change in the machine's load falls on all of them alike.
declare -A samples
sample() {
    local label=$1 prepare=$2 ok=$3 line w c p status
    shift 3
    "$prepare"
    line=$("$measure" "$@" < /dev/null)
    read -r w c p status <<< "$line"
    if [[ " $ok " != *" $status "* ]]; then
        echo "exit status $status of: $*" >&2
        exit 1
    fi
    samples[$label.wall]+=" $w"
    samples[$label.cpu]+=" $c"
    samples[$label.peak]+=" $p"
}

# The median of LABEL's samples of FIELD (wall, cpu or peak).
median_of() {  # LABEL FIELD
    # shellcheck disable=SC2086  # the samples are words
    median ${samples[$1.$2]}
}

# A capture of MEGABYTES with CR LF line ends, and one with LF.
make_captures() {  # MEGABYTES SEED CRLF_FILE LF_FILE
    "$bin/make_capture" "$1" "$2" > "$3"
    tr -d '\r' < "$3" > "$4"
}

# The dirty pages of files just copied would otherwise be written out by the
# program's own durability, and counted as its time.
settle() { sync -f "$scratch"; }
