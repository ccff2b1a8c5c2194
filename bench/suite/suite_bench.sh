#!/usr/bin/env bash
# How long the whole suite (scripts/test) takes, in the three cases that
# decide whether continuous integration keeps room:
#
#   fresh   a fresh clone and an empty compiler cache, every core
#   fresh-two  a fresh clone and an empty compiler cache held to two cores
#           (scripts/test --cores 2)
#   again   a second run in the last fresh clone after a one-file change,
#           every core
#   two     the same second run held to two cores (scripts/test --cores 2)
#   loaded  the same second run with every core kept busy besides
#           (scripts/test --load), as on a shared machine
#
#   bench/suite/suite_bench.sh [--cases "fresh again two loaded fresh-two"] [--keep]
#                              [--record FILE]
#
# Each case runs in a clone under a temporary folder, so the checkout it is
# started from is left as it is; a fresh case gets a clone and a compiler
# cache of its own, the later cases share them as a machine's home cache
# would be shared (with no fresh case before them, the first of them makes
# the clone and builds it from nothing). Setup (the packages) is run once
# before the clock starts. The figures are printed at the end with each
# run's stage times and the machine's load average as the run began and
# as it ended (the suite shares the machine with whatever else runs);
# nothing is asserted.
# --record appends each case's line, with the day, the commit and the
# minutes of its Wine tests, to FILE, so the loaded and two-core figures
# stand beside the others from one bench to the next.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

cases="fresh again two loaded fresh-two"
keep=0
record=""
while [ $# -gt 0 ]; do
    case $1 in
        --cases) cases=${2:?--cases takes a list}; shift 2 ;;
        --keep) keep=1; shift ;;
        --record) record=${2:?--record takes a file}; shift 2 ;;
        *) echo "usage: $0 [--cases \"fresh again two loaded fresh-two\"] [--keep] [--record FILE]" >&2; exit 2 ;;
    esac
done

"$root/scripts/setup" || exit 1

work=$(mktemp -d "${TMPDIR:-/tmp}/kel-suite-bench.XXXXXX")
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
clone=""
# new_clone <name>: a fresh clone with an empty compiler cache of its own.
new_clone() {
    clone="$work/$1-clone"
    export CCACHE_DIR="$work/$1-ccache"
    git clone --quiet "$root" "$clone" || exit 1
}

results=()
# run_case <name> [scripts/test options...]: one scripts/test run in the
# clone.
run_case() {
    local name=$1; shift
    local log="$work/$name.log" start end status load
    [ -n "$clone" ] || new_clone "$name"
    load=$(cut -d' ' -f1 /proc/loadavg)
    echo "== $name: scripts/test $* (log $log, load $load)"
    start=$(date +%s)
    (cd "$clone" && scripts/test --no-setup "$@") >"$log" 2>&1
    status=$?
    end=$(date +%s)
    load="$load-$(cut -d' ' -f1 /proc/loadavg)"
    # "tests win64                   612.3 s"
    wine=$(awk '$1 == "tests" && $2 == "win64" { printf "%.1f", $3 / 60 }' "$log")
    results+=("$(printf '%-9s %6.1f min  exit %d  load %s (start-end)  Wine tests %s min' "$name" \
        "$(awk -v s=$((end - start)) 'BEGIN { print s / 60 }')" "$status" "$load" "${wine:-?}")")
    [ -z "$record" ] || printf '%s %s %s\n' "$(date -u +%Y-%m-%d)" \
        "$(git -C "$clone" rev-parse --short HEAD)" "${results[-1]}" >>"$record"
    sed -n '/^== time of each stage/,/^whole run/p' "$log"
}

# touch_one_file: the one-file change of a second run, a comment appended to
# a source that most Windows programs link.
touch_one_file() {
    [ -n "$clone" ] && echo "// suite bench $(date +%s%N)" >>"$clone/base/GbkText.cpp"
}

for c in $cases; do
    case $c in
        fresh) new_clone fresh; run_case fresh ;;
        fresh-two) new_clone fresh-two; run_case fresh-two --cores 2 ;;
        again) touch_one_file; run_case again ;;
        two) touch_one_file; run_case two --cores 2 ;;
        loaded) touch_one_file; run_case loaded --load ;;
        *) echo "no case $c" >&2; exit 2 ;;
    esac
done

echo
echo "== suite times ($(nproc) cores)"
printf '%s\n' "${results[@]}"
