#!/usr/bin/env bash
# Start-up time of the client under Wine: from process creation to the
# 1024 x 740 frame shown, against the table server on this machine, with
# other work on the machine as a player's machine rarely lacks it. Each run
# also times a bare window program (BareWindow.exe of the program folder: a
# window and its message loop) in the same Wine prefix, just before the
# client, so the ratio of the two medians tells the client's own cost apart
# from what the machine and Wine cost at that moment. The client is closed
# after each run.
#   bench/startup/startup_bench.sh <bin dir> [runs] [busy cores]
# runs defaults to 9, busy cores to 4 (0 for a quiet machine): the bench
# keeps that many cores busy itself (tools/kel-cpu-load) from before the
# first run until the last, then stops them. Prints each run, both medians
# and their ratio, with the load average as the runs began and ended.
set -u
bin=$1
runs=${2:-9}
busy=${3:-4}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

[ -f "$bin/BareWindow.exe" ] || fail "no BareWindow.exe in $bin (build the win64 preset)"
e2e_display
# A player's desktop has a window manager; without one Wine waits for a
# withdrawal that never comes each time a managed window hides (the login
# wait box), two seconds that no player sees.
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# The busy loops watch this sleeper and end with it, however the run ends.
sleep infinity &
load_pid=$!
trap 'status=$?; kill $load_pid $wm_pid 2>/dev/null; e2e_cleanup $status; exit $?' EXIT
sleep 1
e2e_platform
"$run" wineboot >/dev/null 2>&1 || true

if [ "$busy" -gt 0 ]; then
    "$root/tools/kel-cpu-load" --for "$load_pid" "$busy"
    sleep 1
    loops=$(pgrep -c -f "kel-cpu-load $load_pid\$")
    [ "$loops" -eq "$busy" ] || fail "expected $busy busy loops, found $loops"
fi
echo "busy cores: $busy of $(nproc); load average $(cut -d' ' -f1-3 /proc/loadavg)"

# timed <title> <program> [args...]: ms = the milliseconds from its
# creation to its window shown; then closes it (0x812C, which both take).
timed() {
    local title=$1
    shift
    # Into a file: the program inherits the output, so a pipe would not end.
    (cd "$bin" && "$run" wintool.exe startup "$title" 30 "$@" >"$work/ms" 2>/dev/null)
    ms=$(tr -d '\r\n' <"$work/ms")
    wintool post "$title" 0x812C 5 >/dev/null
    wintool gone "$title" 10 >/dev/null
}

median() {
    printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}

client=()
bare=()
for i in $(seq 1 "$runs"); do
    timed KelmoraBare BareWindow.exe KelmoraBare
    [ -n "$ms" ] || fail "run $i: no bare window"
    bare+=("$ms")
    e2e_server "bench$i"
    e2e_mark_log
    timed Kelmora Kelmora.exe $(e2e_fields 1)
    [ -n "$ms" ] || fail "run $i: no frame"
    client+=("$ms")
    # The client's own account of its start (set-up and connection).
    own=$(e2e_client_log | grep -o 'frame shown after.*' | tail -1 | tr -d '\r')
    echo "run $i: client ${ms} ms, bare window ${bare[-1]} ms (${own:-no log line})"
    e2e_stop_server
    sleep 0.5
done
echo "load average after the runs $(cut -d' ' -f1-3 /proc/loadavg)"
kill "$load_pid" 2>/dev/null
cm=$(median "${client[@]}")
bm=$(median "${bare[@]}")
echo "start-up to frame shown: median ${cm} ms over ${runs} runs with ${busy} of $(nproc) cores busy"
echo "bare window program: median ${bm} ms; ratio $(awk -v c="$cm" -v b="$bm" 'BEGIN {printf "%.1f", (b > 0 ? c / b : 0)}')"
