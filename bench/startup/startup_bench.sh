#!/usr/bin/env bash
# Start-up time of the client under Wine: from process creation to the
# 1024 x 740 frame shown, against the table server on this machine. The
# client is closed after each run. Prints each run and the median.
#   bench/startup/startup_bench.sh <bin dir> [runs]
set -u
bin=$1
runs=${2:-5}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

e2e_display
# A player's desktop has a window manager; without one Wine waits for a
# withdrawal that never comes each time a managed window hides (the login
# wait box), two seconds that no player sees.
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
trap 'status=$?; kill $wm_pid 2>/dev/null; e2e_cleanup $status; exit $?' EXIT
sleep 1
e2e_platform
"$run" wineboot >/dev/null 2>&1 || true
times=()
for i in $(seq 1 "$runs"); do
    e2e_server "bench$i"
    # Into a file: the client inherits the output, so a pipe would not end.
    (cd "$bin" && "$run" wintool.exe startup Kelmora 30 Kelmora.exe $(e2e_fields 1) >"$work/ms" 2>/dev/null)
    ms=$(tr -d '\r\n' <"$work/ms")
    [ -n "$ms" ] || fail "run $i: no frame"
    times+=("$ms")
    echo "run $i: ${ms} ms"
    wintool post Kelmora 0x812C 5 >/dev/null
    wintool gone Kelmora 10 >/dev/null
    e2e_stop_server
    sleep 0.5
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "start-up to frame shown: median ${median} ms over ${runs} runs"
