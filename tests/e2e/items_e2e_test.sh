#!/usr/bin/env bash
# The item service with the real client under Wine against the table
# server, with the service's stand-in registered in the prefix:
# - items on: the client registers with the service and starts it;
# - the service says an item was chosen: the client tells the server, the
#   server answers with a seat step, a real click on a seat's name plate
#   sends the item request, and the server's record reaches the service;
# - a Yes/No use, whose window shows the picked tile and the count still
#   needed (pictures item-yesno-*.png), a Mopai use, whose count of
#   repeats left drops (item-mopai-*.png), and a tile picked in the picker;
# - a use of two seat steps: the first step shows no prompt, the second
#   one's prompt shows in the seat bubble until the request goes;
# - the find item's information window counts down and closes on its
#   button (pictures item-find*.png);
# - the service's balance event reaches the service back;
# - the trustee switch closes an open item window and gives the item back;
# - the turn's time running out closes an open item window;
# - with the service unregistered the client still plays a hand.
#   items_e2e_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

e2e_display
e2e_platform
share="${KEL_WINEPREFIX:-$root/build/wineprefix}/drive_c/Quorvane/Share"
service_log="$share/QVItemSvr.log"

click() { e2e_pointer click "$1" "$2"; }
# Waits up to $2 seconds for a line of the service's log.
service_said() {
    for _ in $(seq 1 $(($2 * 10))); do
        { tr -d '\r' <"$service_log"; } 2>/dev/null | grep -qx -- "$1" && return 0
        sleep 0.1
    done
    return 1
}
# Waits up to $3 seconds for the server to have received $2 frames of id $1.
received_count() {
    python3 - "$events" "$1" "$2" "$3" <<'PY'
import json, sys, time
path, mid, want, limit = sys.argv[1], int(sys.argv[2], 0), int(sys.argv[3]), float(sys.argv[4])
end = time.monotonic() + limit
while True:
    n = 0
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                e = json.loads(line)
                n += e.get("dir") == "recv" and e.get("id") == mid
    if n >= want or time.monotonic() >= end:
        print(n)
        sys.exit(0 if n == want else 1)
    time.sleep(0.2)
PY
}
# The item windows' place (the theme's rcWnd of their sections), as the
# frame's shown popups list it.
item_window="362 270 300 160"
# Waits up to $1 seconds for an item window among the frame's popups.
shown_item_window() {
    for _ in $(seq 1 "$1"); do
        wintool popups Kelmora 1 | grep -qx "$item_window" && return 0
        sleep 1
    done
    return 1
}
fire() { wintool copydata QVItemSvr "$1" >/dev/null || fail "the item service took no command: $1"; }
# Keeps the item window's picture (the theme's rcWnd on the screen) as $1
# in the test's folder.
shoot_item_window() {
    PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, screenshots
screenshots.screenshot(sys.argv[1], sys.argv[2], (300, 160, int(sys.argv[3]), int(sys.argv[4])))" \
        "$DISPLAY" "$PWD/$1" $((ox + 362)) $((oy + 270)) || fail "no picture of the item window"
}
# True once the item window is no longer among the frame's popups.
item_window_closed() {
    ! wintool popups Kelmora 1 | grep -qx "$item_window"
}
# Waits up to $1 seconds for the client to log, since the log was last
# marked, that the use the server answered is armed (a click on a seat or a
# tile counts from then).
armed() { e2e_client_log | grep -q 'CItem::OnItemReply】use of .* armed'; }
use_armed() { e2e_until "$1" armed; }
# Keeps the item window's picture as $1 once it holds still (two pictures in
# a row the same): a window just shown may not be painted yet.
shoot_settled_item_window() {
    settled_name=$1
    shoot_item_window "$1"
    e2e_until 5 item_window_settled
}
item_window_settled() {
    shoot_item_window "$settled_name.next.png"
    if pictures_differ "$settled_name" "$settled_name.next.png" 0 0 300 160; then
        mv "$settled_name.next.png" "$settled_name"
        return 1
    fi
    rm -f "$settled_name.next.png"
}
# Takes pictures of the item window into $2 until they differ from the
# picture $1 in every rectangle "x y w h" given after them, for up to 5 s.
shoot_until_changed() {
    changed_from=$1 changed_to=$2
    shift 2
    changed_boxes=("$@")
    e2e_until 5 item_window_changed
}
item_window_changed() {
    local box
    shoot_item_window "$changed_to"
    for box in "${changed_boxes[@]}"; do
        # shellcheck disable=SC2086  # the box is four numbers
        pictures_differ "$changed_from" "$changed_to" $box || return 1
    done
}
no_popup() { [ -z "$(wintool popups Kelmora 0)" ]; }
# True when pictures $1 and $2 differ in the rectangle x y w h ($3..$6).
pictures_differ() {
    PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, screenshots
a, b = sys.argv[1], sys.argv[2]
box = [int(v) for v in sys.argv[3:7]]
sys.exit(0 if screenshots.region(a, *box) != screenshots.region(b, *box) else 1)" "$PWD/$1" "$PWD/$2" "$3" "$4" "$5" "$6"
}

echo "== an item used on a seat"
e2e_server items --items --idle 90 --autoplay 20
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 90 >/dev/null || fail "no table window"
read -r ox oy <<<"$(wintool where Kelmora 10)"
for line in "Advise" "Open" "Start" "SetState 11004 1" "SetState 11006 1" "SetMode 2"; do
    service_said "$line" 60 || fail "the service never heard: $line"
done
grep -q '^Register 20080 Kelmora ' "$service_log" || fail "the client did not register with the service"
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"

# Item 70001 chosen in the service's bar: the choice reaches the server,
# whose one-step reply asks for a seat.
e2e_mark_log
fire "1 70001 5 9 1 0"
e2e_wait_event recv 0x2110 20 || fail "the item choice did not reach the server"
e2e_wait_event send 0x80035194 10 || fail "the server did not answer the choice"
use_armed 10 || fail "the client's log tells of no armed use after the server's answer (Kelmora.log)"
plate=$(e2e_theme rcAvatar1)
IFS=, read -r pl pt pr pb <<<"$plate"
click $((ox + (pl + pr) / 2)) $((oy + (pt + pb) / 2))
e2e_wait_event recv 0x35194 20 || fail "the click on a seat sent no item request"
e2e_wait_event send 0x80035195 10 || fail "the server did not record the use"
# The record of the client's own use reaches the service, with its effect.
service_said "SetItemFlag 11004 1" 20 || fail "the record's game event did not reach the service"
service_said "QueryItemText 5 11004 Mirror" 10 || fail "the record's effect was not looked up"
grep -q '^ShowItemEffect 11004 ' "$service_log" || fail "the record's effect was not shown"

echo "== a Yes/No use on an own tile"
fire "1 70002 5 9 1 0"
received_count 0x2110 2 20 >/dev/null || fail "the second item choice did not reach the server"
shown_item_window 20 || fail "the Yes/No window did not show"
shoot_settled_item_window item-yesno-empty.png
IFS=, read -r hx hy <<<"$(e2e_theme ptHandFirstTile3)"
click $((ox + hx + 12)) $((oy + hy + 20))
# The picked tile shows at the first tile point, and the count of tiles
# still needed at the buffer point drops.
shoot_until_changed item-yesno-empty.png item-yesno-picked.png "40 60 24 32" "20 40 16 24"
pictures_differ item-yesno-empty.png item-yesno-picked.png 40 60 24 32 ||
    fail "the picked tile did not show in the Yes/No window (item-yesno-empty.png and item-yesno-picked.png)"
pictures_differ item-yesno-empty.png item-yesno-picked.png 20 40 16 24 ||
    fail "the Yes/No window's count did not change (item-yesno-empty.png and item-yesno-picked.png)"
click $((ox + 362 + 92)) $((oy + 270 + 134))
received_count 0x35194 2 20 >/dev/null || fail "the Yes button sent no item request"
e2e_until 3 item_window_closed || fail "the Yes/No window stayed open"

echo "== a Mopai use repeated twice"
fire "1 70003 5 9 1 0"
received_count 0x2110 3 20 >/dev/null || fail "the third item choice did not reach the server"
shown_item_window 20 || fail "the Mopai window did not show"
shoot_settled_item_window item-mopai-shown.png
click $((ox + 362 + 92)) $((oy + 270 + 134))
received_count 0x35194 3 20 >/dev/null || fail "Again sent no repeat"
shoot_until_changed item-mopai-shown.png item-mopai-again.png "20 40 16 24"
pictures_differ item-mopai-shown.png item-mopai-again.png 20 40 16 24 ||
    fail "the Mopai window's count of repeats left did not change (item-mopai-shown.png and item-mopai-again.png)"
click $((ox + 362 + 92)) $((oy + 270 + 134))
received_count 0x35194 4 20 >/dev/null ||
    fail "the second Again sent no repeat (popups shown: $(wintool popups Kelmora 0 | tr '\n' ';'))"
service_said "SetItemFlag 11005 0" 10 || fail "the finished Mopai use did not reach the service"
click $((ox + 362 + 92)) $((oy + 270 + 134))
# A click on the finished use changes nothing the client shows or logs: a
# fixed wait is the only judge that no third repeat follows.
sleep 1
[ "$(received_count 0x35194 4 1)" = 4 ] || fail "a third repeat was sent"

echo "== a tile picked in the picker"
# The picker opens at the theme's rcItemSelStone; its first cell is the
# first number tile. Its place is pictured before the choice, and the click
# waits until the picker shows there.
IFS=, read -r sx sy sr sb <<<"$(e2e_theme rcItemSelStone)"
shoot_picker() {
    PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, screenshots
screenshots.screenshot(sys.argv[1], sys.argv[2], (int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])))" \
        "$DISPLAY" "$PWD/$1" $((sr - sx)) $((sb - sy)) $((ox + sx)) $((oy + sy))
}
picker_shown() {
    shoot_picker item-picker.png && pictures_differ item-picker-before.png item-picker.png 0 0 $((sr - sx)) $((sb - sy))
}
shoot_picker item-picker-before.png || fail "no picture of the picker's place"
e2e_mark_log
fire "1 70004 5 9 1 0"
received_count 0x2110 4 20 >/dev/null || fail "the fourth item choice did not reach the server"
use_armed 10 || fail "the client's log tells of no armed picker use (Kelmora.log)"
e2e_until 10 picker_shown ||
    fail "the tile picker did not show at rcItemSelStone (item-picker-before.png and item-picker.png are the same)"
click $((ox + sx + 8)) $((oy + sy + 10))
received_count 0x35194 5 20 >/dev/null || fail "the picked tile sent no item request"

echo "== a use of two seat steps and their prompts"
e2e_mark_log
fire "1 70005 5 9 1 0"
received_count 0x2110 5 20 >/dev/null || fail "the two-step item choice did not reach the server"
# The first step's prompt would show as the use is armed.
use_armed 10 || fail "the client's log tells of no armed two-step use (Kelmora.log)"
[ -z "$(wintool popups Kelmora 0)" ] || fail "a prompt showed for the first step"
# A click a busy machine lost is given again while no prompt shows and no
# request has gone; a click taken as the first step shows the second
# step's prompt.
for try in 1 2 3; do
    click $((ox + (pl + pr) / 2)) $((oy + (pt + pb) / 2))
    wintool popups Kelmora 5 >/dev/null && break
    [ "$try" -lt 3 ] && [ "$(received_count 0x35194 5 0)" = 5 ] ||
        fail "the second step's prompt did not show (clicks on the seat: $try; 0x35194 requests: $(received_count 0x35194 5 0))"
done
IFS=, read -r ql qt qr qb <<<"$(e2e_theme rcAvatar2)"
click $((ox + (ql + qr) / 2)) $((oy + (qt + qb) / 2))
received_count 0x35194 6 20 >/dev/null || fail "the second seat sent no item request"
e2e_until 3 no_popup || fail "the prompt stayed after the request (popups: $(wintool popups Kelmora 0 | tr '\n' ';'))"

echo "== the find item's information window"
fire "1 70006 5 9 1 0"
received_count 0x2110 6 20 >/dev/null || fail "the find item's choice did not reach the server"
e2e_wait_event send 0x80035161 10 || fail "the server sent no find information"
shown_item_window 20 || fail "the find window did not show"
# Not waited to settle: its count steps every second, and a busy machine's
# pictures came a second or more apart until the count had run out.
shoot_item_window item-find.png
find_counted() {
    shoot_item_window item-find-later.png
    pictures_differ item-find.png item-find-later.png 260 10 24 24
}
e2e_until 5 find_counted ||
    fail "the find window's countdown did not run (item-find.png and item-find-later.png show the same count)"
click $((ox + 362 + 150)) $((oy + 270 + 134))
e2e_until 3 item_window_closed || fail "the find window stayed open after its close button"

# The balances follow the service's event.
fire "5 12 3"
service_said "SetBalances 12 3" 10 || fail "the balance event did not come back to the service"
fire "5 -20 1"
service_said "SetBalances 12 4" 10 || fail "a balance went below zero"

# The service's blink plays over the item area on the screen, then the
# item states are reset in their order.
fire "3"
IFS=, read -r il it ir ib <<<"$(e2e_theme rcItemWnd)"
python3 - "$service_log" "$((ox + il)) $((oy + it)) $((ir - il)) $((ib - it))" <<'PY' || fail "the blink was not played over the item area"
import sys, time
path, place = sys.argv[1], sys.argv[2]
states = ["SetState %d 0" % (11000 + i) for i in range(9)]
for _ in range(100):
    with open(path, encoding="gbk", errors="replace") as f:
        lines = [l.rstrip("\r\n") for l in f]
    for i, line in enumerate(lines):
        if line.startswith("Flash Play ") and line.endswith("\\ItemImage\\blink.swf %s 1" % place):
            if lines[i + 1:i + 10] == states:
                sys.exit(0)
    time.sleep(0.1)
print("service log ends: %s" % lines[-12:])
sys.exit(1)
PY

# The service's text is shown to the player in a box that closes itself.
# The box is modal: the service's command returns as it closes. So the
# command goes from a wintool of its own in the background, and the served
# one watches for the box from the start.
wintool_own copydata QVItemSvr "4 ItemNotice42" >/dev/null &
fire_pid=$!
text=$(wintool boxtext Kelmora 10) || fail "the service's text was not shown"
[ "$text" = ItemNotice42 ] || fail "the service's text box says '$text'"
for _ in $(seq 1 $((100 * $(e2e_wait_scale)))); do kill -0 "$fire_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$fire_pid" 2>/dev/null && fail "the service's text box did not close by itself"
wait "$fire_pid" || fail "the item service took no command: 4 ItemNotice42"
expect_events --no-errors

# A decision the client sent just before the server took the seat over is
# refused by the server as stale: that race is the table's, so the events
# were checked above.
echo "== the trustee switch closes an item window"
fire "1 70002 5 9 1 0"
received_count 0x2110 7 20 >/dev/null || fail "the seventh item choice did not reach the server"
shown_item_window 20 || fail "the Yes/No window did not show again"
wintool command Kelmora 183 >/dev/null || fail "no command to the frame"
e2e_wait_event recv 0x21B 10 || fail "the trustee request never reached the server"
e2e_until 3 item_window_closed || fail "the Yes/No window stayed open in trustee"
service_said "SetItemFlag 70002 0" 10 || fail "the closed window did not give the item back"

# The seat is in trustee now, so the turn's time-out (timer 4, posted
# here as its tick) closes the window and does nothing more.
echo "== the turn's time-out closes an item window"
fire "1 70002 5 9 1 0"
received_count 0x2110 8 20 >/dev/null || fail "the eighth item choice did not reach the server"
shown_item_window 20 || fail "the Yes/No window did not show for the time-out"
wintool post Kelmora 0x113:4 >/dev/null || fail "no timer tick to the frame"
e2e_until 3 item_window_closed || fail "the Yes/No window stayed open when the turn's time ran out"
e2e_close_client
e2e_stop_server
service_said "Destroy" 10 || fail "the client did not let the service go"
tail -n 4 "$service_log"

echo "== the service unregistered"
"$run" regsvr32 /s /u 'C:\Quorvane\Share\QVItemSvr.dll' >/dev/null 2>&1
rm -f "$service_log"
e2e_server plain --items --trustee --idle 90
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 90 >/dev/null || fail "no table window"
wait "$server_pid"
status=$?
server_pid=""
[ $status -eq 0 ] || { cat "$work/server.out"; fail "the hand did not finish (server status $status)"; }
grep -q "1 hand(s) played" "$work/server.out" || fail "no hand was played"
[ -e "$service_log" ] && fail "an unregistered service was created"
kill -0 "$client_pid" 2>/dev/null || fail "the client did not survive the missing service"
e2e_close_client
"$run" regsvr32 /s 'C:\Quorvane\Share\QVItemSvr.dll' >/dev/null 2>&1
echo "items end to end: ok"
