#!/usr/bin/env bash
# Moods, seat tips and the wild-tile tip of the real client under Wine
# against the table server, with real pointer moves (XTest):
# - the client sends its own mood once the game windows exist, and the
#   computer seats' moods it gets back show in their seat bubbles, which
#   close on their timer;
# - resting the pointer on a computer's mood mark shows its seat tip,
#   which goes when the pointer leaves;
# - the wild-tile tip shows three times at most, and the spent count is
#   kept over a restart.
#   tips_e2e_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

# A display and a user of its own: the pointer must reach this client's
# window and no other, and the play tests' clients (user alice) save their
# own tip counts when they close.
unset DISPLAY
e2e_display
e2e_platform
user=tipster
fields() { echo 1 "$user" Tipster text 0 game 127.0.0.1 "$port" "$token" 127.0.0.1 0 chat 0; }

pointer() {
    PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, xpointer
xpointer.Pointer(sys.argv[1]).move(int(sys.argv[2]), int(sys.argv[3]))" "$DISPLAY" "$1" "$2"
}
# Shown popups of the frame, one "x y w h" line each (client coordinates).
popups() { wintool popups Kelmora "${1:-1}"; }
count() { [ -z "$1" ] && echo 0 || echo "$1" | wc -l; }
# "<registry key>|<count>" of this user's wild-tile tips in the prefix's
# registry; empty before the client first saved them.
hun_entry() {
    python3 - "${KEL_WINEPREFIX:-$root/build/wineprefix}/user.reg" "$user" <<'PY'
import re, sys
section, found = "", ""
try:
    for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
        m = re.match(r"^\[(.*)\] \d+", line)
        if m:
            section = m.group(1).replace("\\\\", "\\")
        m = re.match(r'^"HunTipCount"=dword:([0-9a-f]+)', line)
        if m and section.lower().endswith("\\" + sys.argv[2]):
            found = "%s|%s" % (section, m.group(1))
except OSError:
    pass
print(found)
PY
}
hun_left() { hun_entry | cut -d"|" -f2; }
# Gives the user three wild-tile tips again when an earlier run spent them.
reset_hun_tips() {
    local key
    key=$(hun_entry | cut -d"|" -f1)
    [ -n "$key" ] && "$run" reg add "HKCU\\$key" /v HunTipCount /t REG_DWORD /d 3 /f >/dev/null 2>&1
    return 0
}

run_client() {
    e2e_client Kelmora.exe $(fields)
    wintool find Kelmora 90 >/dev/null || fail "no table window"
    read -r ox oy <<<"$(wintool where Kelmora 10)"
    e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"
}

echo "== moods"
reset_hun_tips
e2e_server tips --moods --seed 5 --idle 90
# The pointer rests away from the table so no tip shows yet.
pointer 1270 1010
run_client
e2e_wait_event recv 0x3511F 30 || fail "the client never sent its own mood"
python3 - "$events" <<'PY' || fail "the own mood is not the seat's stored mood"
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line) if line.strip() else {}
    if e.get("dir") == "recv" and e.get("id") == 0x3511F:
        f = e["fields"]
        print("own mood: seat %d show %d id %d" % (f["seat"], f["show"], f["mood"]))
        sys.exit(0 if f["seat"] == 0 and f["show"] == 0 and f["mood"] >= 0 else 1)
sys.exit(1)
PY
shown=$(popups 20)
echo "$shown"
[ "$(count "$shown")" -ge 3 ] || fail "the three computer moods did not show in their bubbles"
for _ in $(seq 1 150); do
    [ -z "$(popups 1)" ] && break
    sleep 0.1
done
[ -z "$(popups 1)" ] || fail "the mood bubbles did not close on their timer"
echo "mood bubbles closed"

echo "== seat tip and wild-tile tip"
before=$(hun_left)
# The mood mark of the seat across the table (view 1): (350, 82)-(370, 102).
pointer $((ox + 360)) $((oy + 92))
sleep 0.2
pointer $((ox + 361)) $((oy + 92))
shown=$(popups 5)
echo "$shown"
# The seat tip of view 1 hangs from 10 pixels above the pointer (its body's
# top-left corner there); the wild-tile tip may show beside it, ending there.
seat_tip() { echo "$1" | awk '$2 == 82 && $1 >= 355 && $1 <= 362 {ok=1} END {exit !ok}'; }
seat_tip "$shown" || fail "no seat tip over the mood mark"
pointer $((ox + 512)) $((oy + 60))
for _ in $(seq 1 60); do
    seat_tip "$(popups 1)" || break
    sleep 0.1
done
seat_tip "$(popups 1)" && fail "the seat tip did not go when the pointer left the mark"
echo "seat tip shown and gone"

# Each move off the own tiles may show the wild-tile tip while tips are
# left; it shows for 4 s, so a few rounds spend them all.
for i in 1 2 3 4 5; do
    pointer $((ox + 500 + i)) $((oy + 300))
    sleep 0.3
    pointer $((ox + 502 + i)) $((oy + 300))
    sleep 4.5
done
e2e_close_client
e2e_stop_server
after=$(hun_left)
echo "wild-tile tips left: before ${before:-unset}, after ${after:-unset}"
[ "$after" = "00000000" ] || fail "the wild-tile tip count did not stop at 0 (${after:-unset})"

echo "== a restart shows no spent tip"
e2e_server tips2 --seed 5 --idle 90
pointer 1270 1010
run_client
sleep 1
for i in 1 2 3; do
    pointer $((ox + 500 + i)) $((oy + 300))
    sleep 0.5
done
[ -z "$(popups 1)" ] || fail "a tip showed after the restart: $(popups 1)"
[ "$(hun_left)" = "00000000" ] || fail "the count changed after the restart"
e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
