#!/usr/bin/env bash
# How long the whole suite (scripts/test) takes, in the three cases that
# decide whether continuous integration keeps room:
#
#   fresh   a fresh clone and an empty compiler cache, every core
#   again   a second run in that clone after a one-file change, every core
#   two     the same second run held to two cores (taskset, KEL_JOBS=2)
#
#   bench/suite/suite_bench.sh [--cases "fresh again two"] [--keep]
#
# Each case runs in a clone under a temporary folder, so the checkout it is
# started from is left as it is; the fresh case gets a compiler cache of its
# own, the later cases share it as a machine's home cache would be shared.
# Setup (the packages) is run once before the clock starts. The figures are
# printed at the end with each run's stage times; nothing is asserted.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

cases="fresh again two"
keep=0
while [ $# -gt 0 ]; do
    case $1 in
        --cases) cases=${2:?--cases takes a list}; shift 2 ;;
        --keep) keep=1; shift ;;
        *) echo "usage: $0 [--cases \"fresh again two\"] [--keep]" >&2; exit 2 ;;
    esac
done

"$root/scripts/setup" || exit 1

work=$(mktemp -d "${TMPDIR:-/tmp}/kel-suite-bench.XXXXXX")
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
clone="$work/clone"
export CCACHE_DIR="$work/ccache"
git clone --quiet "$root" "$clone" || exit 1

results=()
# run_case <name> [command prefix...]: one scripts/test run in the clone.
run_case() {
    local name=$1; shift
    local log="$work/$name.log" start end status
    echo "== $name: scripts/test (log $log)"
    start=$(date +%s)
    (cd "$clone" && "$@" scripts/test --no-setup) >"$log" 2>&1
    status=$?
    end=$(date +%s)
    results+=("$(printf '%-8s %6.1f min  exit %d' "$name" "$(awk -v s=$((end - start)) 'BEGIN { print s / 60 }')" "$status")")
    sed -n '/^== time of each stage/,/^whole run/p' "$log"
}

# touch_one_file: the one-file change of a second run, a comment appended to
# a source that most Windows programs link.
touch_one_file() {
    echo "// suite bench $(date +%s%N)" >>"$clone/base/GbkText.cpp"
}

for c in $cases; do
    case $c in
        fresh) run_case fresh env ;;
        again) touch_one_file; run_case again env ;;
        two) touch_one_file; run_case two env KEL_JOBS=2 taskset -c 0,1 ;;
        *) echo "no case $c" >&2; exit 2 ;;
    esac
done

echo
echo "== suite times ($(nproc) cores)"
printf '%s\n' "${results[@]}"
