#!/usr/bin/env bash
# The client at the table under Wine, against the table server on this
# machine:
#   - CPU use while it waits between turns: its own turn with a long
#     countdown that nobody answers, 10 s after the deal (the countdown and
#     the tick thread run; nothing else should);
#   - the peak working set over a whole hand that the server plays for it
#     to the result (seed 31 runs the wall out).
# Prints the figures; asserts nothing.
#   bench/table/table_hand_bench.sh <bin dir> [seconds]
set -u
bin=$1
seconds=${2:-10}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

# The Linux process that runs this run's Kelmora.exe.
client_process() {
    local pid
    for _ in $(seq 1 50); do
        for pid in $(pgrep -f "Kelmora\\.exe.*$token"); do
            # Not the launcher's shell: the Wine process of the program.
            [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Kelmora.exe ] && { echo "$pid"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# User + system clock ticks of a process so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# The figures are taken: the client goes (closed, or ended when a box
# holds it).
end_client() {
    "$run" "$bin/playtool.exe" close Kelmora 5 >/dev/null 2>&1
    e2e_wait_client 10 || { kill -9 "$1" 2>/dev/null; e2e_wait_client 10; }
}

# CPU ticks of each thread of a process over $2 seconds, busiest first.
thread_ticks() {
    local t
    declare -A before
    for t in /proc/$1/task/*; do before[$t]=$(awk '{print $14 + $15}' "$t/stat" 2>/dev/null); done
    sleep "$2"
    for t in /proc/$1/task/*; do
        echo "$(( $(awk '{print $14 + $15}' "$t/stat" 2>/dev/null) - ${before[$t]:-0} )) ${t##*/}"
    done | sort -rn | head -4
}

e2e_display
e2e_platform

echo "== idle between turns"
e2e_server idle --seed 31 --turn-seconds 120 --idle 60
e2e_client Kelmora.exe $(e2e_fields 1)
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"
pid=$(client_process) || fail "no client process"
sleep 2
hz=$(getconf CLK_TCK)
t0=$(cpu_ticks "$pid")
sleep "$seconds"
t1=$(cpu_ticks "$pid")
awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle CPU between turns: %.2f %% of one core over %d s\n", 100 * d / hz / s, s }'
[ -n "${KEL_BENCH_THREADS:-}" ] && thread_ticks "$pid" "$seconds"
end_client "$pid"
e2e_stop_server

echo "== peak working set over a hand"
e2e_server hand --trustee --seed 31 --idle 60
e2e_client Kelmora.exe $(e2e_fields 1)
pid=$(client_process) || fail "no client process"
e2e_wait_event recv 0x80035108 180 || fail "the hand did not reach its result"
peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
echo "peak working set over a hand: $((peak / 1024)) MB ($peak kB)"
end_client "$pid"
e2e_stop_server
