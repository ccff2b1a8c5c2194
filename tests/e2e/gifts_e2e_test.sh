#!/usr/bin/env bash
# Emotes and gifts of the real client under Wine against the table
# server (--gifts: after the deal seat 1 shows an emote, seat 2 gives the
# client's seat a gift):
# - the emote shows in a picture tip whose tail points at seat 1's place;
# - the player opens the emote window with its button, turns the first set's
#   page, goes to the second set and back (its first page again) and clicks
#   an emote: the request reaches the server, and its broadcast shows over the own
#   seat; the window covers no seat's name nor the result window's place;
# - the frame dragged by its top band follows the pointer at once, and the
#   shop and the (hidden) emote window keep their places on it;
# - the gift flies to the own seat and ends in the gift window over it;
# - a truncated gift broadcast is refused with a line in the client's log.
#   gifts_e2e_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

e2e_display
e2e_platform
user=gifter
fields() { e2e_seat_fields 1 "$user" Gifter; }
click() { e2e_pointer click "$1" "$2"; }
# Whether the rectangles (left top right bottom) $1..$4 and $5..$8 overlap.
overlap() { [ "$1" -lt "$7" ] && [ "$5" -lt "$3" ] && [ "$2" -lt "$8" ] && [ "$6" -lt "$4" ]; }
# "width height" of a .bmp file.
bmp_size() {
    python3 -c 'import struct, sys; w, h = struct.unpack_from("<ii", open(sys.argv[1], "rb").read(26), 18); print(w, abs(h))' "$1"
}

# An emote tip shows for four seconds, less than a Wine program takes to
# start on a busy machine: the watch for one starts before what shows it.
# Watches for the emote tip (with a corner at the point "x,y" $2, when
# given) into the file $1.
watch_tip() {
    wintool named Kelmora ImageTip 90 ${2:-} >"$1" &
    tip_watch=$!
}
# The tip the last watch (into the file $1) saw, into seen.
watched_tip() {
    wait "$tip_watch"
    seen=$(cat "$1")
}

run_client() {
    e2e_client Kelmora.exe $(fields)
    wintool find Kelmora 90 >/dev/null || fail "no table window"
    e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"
}

echo "== an emote over seat 1 and a gift to the own seat"
e2e_server gifts --gifts --seed 5 --idle 90
watch_tip "$work/tip"
run_client
# Seat 1 sits on the right of the own seat 0 (view 2).
IFS=, read -r ax ay <<<"$(e2e_theme ptTail2)"
# (wintool's answer is its output: its exit status is lost in the pipe.)
watched_tip "$work/tip"
tip=$seen
[ -n "$tip" ] || fail "the emote did not show"
echo "emote tip: $tip (anchor $ax,$ay)"
read -r tx ty tw th <<<"$tip"
{ [ "$tx" -eq "$ax" ] || [ $((tx + tw)) -eq "$ax" ]; } &&
    { [ "$ty" -eq "$ay" ] || [ $((ty + th)) -eq "$ay" ]; } ||
    fail "the emote tip does not point at seat 1's place"

# The gift window appears over the own seat (view 3) once the flight ends.
IFS=, read -r gl gt gr gb <<<"$(e2e_theme rcGift3)"
gift=$(wintool named Kelmora GiftWnd 30)
[ -n "$gift" ] || fail "the gift never reached the own seat"
echo "gift window: $gift (rcGift3 $gl,$gt,$gr,$gb)"
[ "$gift" = "$((gl + 3)) $((gt + 3)) $((gr - gl - 6)) $((gb - gt - 6))" ] ||
    fail "the gift window is not in the own seat's gift place"

echo "== an emote picked by real clicks"
read -r ox oy <<<"$(wintool where Kelmora 10)"
IFS=, read -r bl bt br bb <<<"$(e2e_theme rcMainButton19)"
click $((ox + (bl + br) / 2)) $((oy + (bt + bb) / 2))
face=$(wintool named Kelmora FaceWnd 20)
[ "$face" = "750 290 255 316" ] || fail "the emote window did not open in its place: $face"
# It covers no seat's name, and the result window's place lies beside it.
read -r fx fy fw fh <<<"$face"
for view in 0 1 2 3; do
    IFS=, read -r nl nt nr nb <<<"$(e2e_theme rcNameArea$view)"
    overlap $fx $fy $((fx + fw)) $((fy + fh)) "$nl" "$nt" "$nr" "$nb" &&
        fail "the emote window covers the name of view $view ($nl,$nt,$nr,$nb)"
done
IFS=, read -r rx ry <<<"$(e2e_theme ptResultWnd)"
read -r rw rh <<<"$(bmp_size "$bin/default/LResultWnd.bmp")"
overlap $fx $fy $((fx + fw)) $((fy + fh)) "$rx" "$ry" $((rx + rw)) $((ry + rh)) &&
    fail "the emote window overlaps the result window's place ($rx,$ry ${rw}x$rh)"
e2e_wait_event recv 0x3516E 20 || fail "the emote window did not ask for the user's packages"
# The own emote shows over the own seat, at its tail point.
IFS=, read -r ax ay <<<"$(e2e_theme ptTail3)"
watch_tip "$work/own-tip" "$ax,$ay"
# A set chosen anew starts at its first page: the small set's second page,
# the big set's tab, then the small set's tab again. Each click turns the
# window's face: the next click waits for that.
face_shot() {
    PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, screenshots
screenshots.screenshot(sys.argv[1], sys.argv[2], (255, 316, int(sys.argv[3]), int(sys.argv[4])))" \
        "$DISPLAY" "$work/$1" $((ox + 750)) $((oy + 290))
}
face_turned() {
    face_shot face-after.png || return 1
    PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, screenshots
sys.exit(0 if screenshots.region(sys.argv[1], 0, 0, 255, 316) != screenshots.region(sys.argv[2], 0, 0, 255, 316) else 1)" \
        "$work/face-before.png" "$work/face-after.png"
}
click_face() {
    face_shot face-before.png || fail "no picture of the emote window"
    click $((ox + 750 + $1)) $((oy + 290 + $2))
    e2e_until 5 face_turned ||
        fail "the emote window did not turn at its point $1,$2 ($work/face-before.png and face-after.png are the same)"
}
click_face 221 302
click_face $((8 + 53 + 24)) 22
click_face $((8 + 24)) 22
# Emote 7 of the small set: row 1, column 1 of the grid at (4, 42).
click $((ox + 750 + 4 + 48 + 14)) $((oy + 290 + 42 + 48 + 14))
e2e_wait_event recv 0x3516C 20 || fail "the clicked emote never reached the server"
python3 - "$events" <<'PY' || fail "the emote request is not emote 7 of the small set from seat 0"
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line) if line.strip() else {}
    if e.get("dir") == "recv" and e.get("id") == 0x3516C:
        f = e["fields"]
        print("emote request: emote %d seat %d kind %d" % (f["emote"], f["seat"], f["kind"]))
        sys.exit(0 if (f["emote"], f["seat"], f["kind"]) == (7, 0, 0) else 1)
sys.exit(1)
PY
face_closed() { [ -z "$(wintool named Kelmora FaceWnd 0)" ]; }
e2e_until 3 face_closed || fail "the emote window stayed open after the choice"
watched_tip "$work/own-tip"
own=$seen
[ -n "$own" ] || fail "the own emote did not show over the own seat"
echo "own emote tip: $own (anchor $ax,$ay)"

echo "== the frame dragged by its top band, the shop and the emote window with it"
wintool command Kelmora 205 >/dev/null || fail "could not open the shop"
# The shop's close button, on the screen.
shop=$(wintool itemat Kelmora 1043 20)
[ -n "$shop" ] || fail "the shop did not open"
read -r sx sy <<<"$shop"
dx=-100 dy=40
# The frame's place on the X display, read at once after the hand lets go:
# the milliseconds until it is where the drag ended, or -1.
took=$(PYTHONPATH="$root/tests/e2e" python3 - "$DISPLAY" $((ox + 150)) $((oy + 10)) $dx $dy $((ox + dx)) $((oy + dy)) <<'PY'
import subprocess, sys, time
import xpointer
display, x, y, dx, dy, want_x, want_y = sys.argv[1], *map(int, sys.argv[2:])
def frame_at():
    out = subprocess.run(["xwininfo", "-display", display, "-name", "Kelmora"], capture_output=True, text=True).stdout
    return tuple(int(l.split(":")[1]) for l in out.splitlines() if "Absolute upper-left" in l)
xpointer.Pointer(display).drag(x, y, x + dx, y + dy)
released = time.monotonic()
while time.monotonic() - released < 10:
    if frame_at() == (want_x, want_y):
        print(int((time.monotonic() - released) * 1000))
        sys.exit(0)
    time.sleep(0.02)
print(-1)
PY
)
[ "$took" -ge 0 ] || fail "the frame did not follow the drag: $(wintool where Kelmora 2), not $((ox + dx)) $((oy + dy))"
echo "frame at the drag's end ${took} ms after the release"
[ "$took" -lt 1000 ] || fail "the frame took $took ms after the release to follow the pointer"
[ "$(wintool itemat Kelmora 1043 5)" = "$((sx + dx)) $((sy + dy))" ] ||
    fail "the shop stayed behind: close button at $(wintool itemat Kelmora 1043 5), not $((sx + dx)) $((sy + dy))"
click $((ox + dx + (bl + br) / 2)) $((oy + dy + (bt + bb) / 2))
face=$(wintool named Kelmora FaceWnd 20)
[ "$face" = "750 290 255 316" ] || fail "the emote window did not keep its place on the moved frame: $face"
echo "shop and emote window followed the frame"
e2e_close_client
e2e_no_process
e2e_stop_server

echo "== a truncated gift broadcast"
log="$bin/Kelmora.log"
before=$(wc -l <"$log" 2>/dev/null || echo 0)
e2e_server truncated --gifts --seed 5 --idle 90 --fault truncate:0x80035170
watch_tip "$work/tip"
run_client
watched_tip "$work/tip"
[ -n "$seen" ] || fail "the emote before the broadcast did not show"
refused=""
for _ in $(seq 1 100); do
    refused=$(tail -n +$((before + 1)) "$log" 2>/dev/null | iconv -f gbk -t utf-8 2>/dev/null |
        grep 'CMainFrame::OnGiftBroadcast】malformed message of 3 bytes refused')
    [ -n "$refused" ] && break
    sleep 0.1
done
[ -n "$refused" ] || fail "the truncated broadcast left no log line"
echo "$refused"
shown=$(wintool named Kelmora GiftWnd 2)
[ -z "$shown" ] || fail "a truncated broadcast showed a gift: $shown"
e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
