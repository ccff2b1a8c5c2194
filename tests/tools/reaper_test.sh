#!/usr/bin/env bash
# tools/kel-reaper: a run ended by SIGKILL on its whole process tree, as
# CTest ends a test out of time, still has its folder removed and the
# processes it noted ended; a run that removed its folder itself has
# nothing of its own ended after it.
set -u
reaper="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/kel-reaper"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A process outside any test's tree, as the X server start-xvfb leaves.
detached() {
    (setsid sleep 300 </dev/null >/dev/null 2>&1 & echo $!)
}
# Every process below $1, and $1.
tree() {
    local child
    for child in $(ps -o pid= --ppid "$1"); do tree "$child"; done
    echo "$1"
}
# Waits up to $2 seconds for the test $1 to hold.
within() {
    local i
    for i in $(seq 1 $(($2 * 10))); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}
alive() { kill -0 "$1" 2>/dev/null; }

# A run killed with its whole tree.
dir="$scratch/killed"
mkdir -p "$dir/box"
display=$(detached)
# Started apart, as CTest starts a test: no job of this shell.
run=$(bash -c '"$1" $$ "$2" && "$1" --note "$2" "$3" && touch "$2/ready" && exec sleep 300' _ "$reaper" "$dir" "$display" \
    </dev/null >/dev/null 2>&1 & echo $!)
within '[ -f "$dir/ready" ]' 20 || fail "the run did not start its watcher"
for pid in $(tree "$run"); do kill -9 "$pid" 2>/dev/null; done
within '[ ! -d "$dir" ]' 30 || fail "the folder of a killed run is left"
within '! alive "$display"' 10 || fail "the process a killed run noted is left"

# A run that cleaned up after itself.
dir="$scratch/clean"
mkdir -p "$dir"
other=$(detached)
bash -c '"$1" $$ "$2" && "$1" --note "$2" "$3" && rm -rf "$2"' _ "$reaper" "$dir" "$other"
within '! pgrep -f "kel-reaper [0-9]+ $dir\$" >/dev/null' 30 || fail "the watcher of a run that cleaned up stayed"
alive "$other" || fail "a process was ended after its run had cleaned up itself"
kill "$other" "$display" 2>/dev/null

[ "$failed" -eq 0 ] && echo "kel-reaper passed"
exit "$failed"
