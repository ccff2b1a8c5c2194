#!/usr/bin/env bash
# Moods and seat tips of the real client under Wine
# against the table server, with real pointer moves (XTest):
# - the client sends its own mood once the game windows exist, and the
#   computer seats' moods it gets back show in their seat bubbles, which
#   close on their timer; their flora levels, risen, show level-up marks;
# - resting the pointer on a computer's mood mark shows its seat tip,
#   which goes when the pointer leaves, and its flora mark shows another;
#   no wild-tile tip comes with it, the table having no wild tiles;
# - resting the pointer on a command button shows its tooltip box, its
#   text written whole;
# - the upgrade button opens the level-and-records window, which asks
#   the server for its first page and shows the rows that come back;
# - clicking the own mood mark opens the set-mood dialog, and the mood
#   picked there with real clicks goes to the table.
#   tips_e2e_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

# A display and a user of its own: the pointer must reach this client's
# window and no other, and the play tests' clients (user alice) save their
# own tip counts when they close.
e2e_display
e2e_platform
user=tipster
fields() { e2e_seat_fields 1 "$user" Tipster; }

pointer() { e2e_pointer move "$1" "$2"; }
click() { e2e_pointer click "$1" "$2"; }
# The screen point at the centre of the theme rectangle $1; its client
# point goes into px and py.
centre_of() {
    local l t r b
    IFS=, read -r l t r b <<<"$(e2e_theme "$1")"
    px=$(((l + r) / 2))
    py=$(((t + b) / 2))
}
# Rests the pointer on the centre of the theme rectangle $1 (a move, then
# a small one, so the window hears the rest).
rest_on() {
    centre_of "$1"
    pointer $((ox + px)) $((oy + py))
    sleep 0.2
    pointer $((ox + px + 1)) $((oy + py))
}
# Waits up to 3 s for the frame's shown popups (left in shown) to pass the
# test $1.
wait_popups() {
    for _ in $(seq 1 30); do
        shown=$(popups 1)
        "$1" "$shown" && return 0
        sleep 0.1
    done
    return 1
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
# The bubbles show for two seconds, less than a Wine program takes to start
# on a busy machine: the watch for them starts with the client.
wintool popups Kelmora 90 3 >"$work/moods" &
moods_watch=$!
# The computers' flora levels come once the deal is acknowledged, risen
# from none: each seat's level-up mark shows for a second, its words
# outlined in dark red. (Sent with the moods, they came before a slow
# start-up had shown the table, and the marks had gone unseen.)
PYTHONPATH="$root/tests/e2e" python3 - "$DISPLAY" <<'PY' &
import re, sys, time
import screenshots
outline = re.compile(rb"[\x71-\x7d][\x1a-\x22][\x00-\x04]")
end = time.monotonic() + 90
while time.monotonic() < end:
    rgb = screenshots.grab(sys.argv[1]).rgb
    if sum(1 for m in outline.finditer(rgb) if m.start() % 3 == 0) >= 60:
        sys.exit(0)
    time.sleep(0.05)
sys.exit(1)
PY
level_watch=$!
# The bubbles show in front of the table, each for its own few seconds:
# this watch reads the screen until the bubbles have closed and notes every
# run of bubble fill (0xDCDCDC; a bubble is opaque on a display without a
# compositor) any reading showed, as rows and columns of the screen, in
# moods.json; moods.png is the reading with the most rows of fill.
PYTHONPATH="$root/tests/e2e" python3 - "$DISPLAY" "$work/moods.png" "$work/moods.json" <<'PY' &
import json, os, re, sys, time
import screenshots
fill = re.compile(rb"(?:\xdc\xdc\xdc){30}")
best, seen, end = 0, set(), time.monotonic() + 120
while time.monotonic() < end:
    pic = screenshots.grab(sys.argv[1])
    stride = pic.width * 3
    runs = {divmod(m.start(), stride) for m in fill.finditer(pic.rgb) if m.start() % 3 == 0}
    if not runs <= seen:
        seen |= runs
        with open(sys.argv[3] + ".new", "w") as f:
            json.dump(sorted((r, c // 3) for r, c in seen), f)
        os.replace(sys.argv[3] + ".new", sys.argv[3])
    rows = len({r for r, _ in runs})
    if rows > best:
        best = rows
        screenshots.write_png(sys.argv[2], pic)
    time.sleep(0.1)
PY
fill_watch=$!
run_client
e2e_wait_event recv 0x3511F 30 || fail "the client never sent its own mood"
# The first mood sent is the one the user's settings keep (from an earlier
# run, or the default); its id is kept to pick another one below.
own_mood=$(python3 - "$events" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line) if line.strip() else {}
    if e.get("dir") == "recv" and e.get("id") == 0x3511F:
        f = e["fields"]
        print("own mood: seat %d show %d id %d" % (f["seat"], f["show"], f["mood"]), file=sys.stderr)
        print(f["mood"])
        sys.exit(0 if f["seat"] == 0 and f["show"] == 0 and f["mood"] >= 0 else 1)
sys.exit(1)
PY
) || fail "the own mood is not the seat's stored mood"
wait "$moods_watch"
shown=$(cat "$work/moods")
echo "$shown"
[ "$(count "$shown")" -ge 3 ] || fail "the three computer moods did not show in their bubbles"
wait "$level_watch" || fail "no level-up mark showed for the computers' risen flora levels"
echo "level-up marks shown"
for _ in $(seq 1 150); do
    [ -z "$(popups 1)" ] && break
    sleep 0.1
done
[ -z "$(popups 1)" ] || fail "the mood bubbles did not close on their timer"
echo "mood bubbles closed"
kill "$fill_watch" 2>/dev/null
wait "$fill_watch" 2>/dev/null
# Each bubble lies inside the table and was seen in front of it: most rows
# of its window showed its fill in some reading.
PYTHONPATH="$root/tests/e2e" python3 - "$work/moods.json" "$ox" "$oy" "$shown" <<'PY' ||
import json, os, sys
runs = {}
if os.path.exists(sys.argv[1]):
    for r, c in json.load(open(sys.argv[1])):
        runs.setdefault(r, []).append(c)
ox, oy = int(sys.argv[2]), int(sys.argv[3])
ok = bool(runs)
for line in sys.argv[4].split("\n"):
    if not line.strip():
        continue
    x, y, w, h = map(int, line.split())
    inside = x >= 0 and y >= 0 and x + w <= 1024 and y + h <= 740
    # A row of the bubble shows its fill where a run of 30 fill pixels
    # lies within the bubble's columns.
    rows = sum(1 for r in range(h) if any(ox + x <= c <= ox + x + w - 30 for c in runs.get(oy + y + r, ())))
    seen = rows * 2 >= h
    print("mood bubble at %d,%d %dx%d: %s the table, %d of its %d rows seen" % (
        x, y, w, h, "inside" if inside else "OUTSIDE", rows, h))
    ok = ok and inside and seen
sys.exit(0 if ok else 1)
PY
    fail "a mood bubble lies outside the table or behind it (the fill read in $work/moods.json, the fullest picture $work/moods.png)"
echo "mood bubbles inside the table, in front of it"

echo "== seat tip, and no wild-tile tip"
# The seat tip of view 1 hangs from 10 pixels above the pointer, beside
# it (on the side the screen leaves room for).
seat_tip() {
    echo "$1" | awk -v px=$((px + 1)) -v py="$py" \
        '$2 == py - 10 && $1 <= px + 8 && $1 + $3 >= px - 8 {ok=1} END {exit !ok}'
}
# The mood mark of the seat across the table (view 1), from the theme.
# The pointer's first moves over the table: the table's rules have no wild
# tiles, so the seat tip is the one bubble that shows (the wild-tile tip
# would hang at the same point).
rest_on rcMood1
wait_popups seat_tip
echo "$shown"
seat_tip "$shown" || fail "no seat tip over the mood mark"
sleep 0.3
[ "$(count "$(popups 1)")" -eq 1 ] || fail "a second bubble beside the seat tip: a wild-tile tip without wild tiles"
pointer $((ox + 512)) $((oy + 60))
for _ in $(seq 1 60); do
    seat_tip "$(popups 1)" || break
    sleep 0.1
done
seat_tip "$(popups 1)" && fail "the seat tip did not go when the pointer left the mark"
echo "seat tip shown and gone"
# The same seat's flora mark (its level came with the computers' moods).
rest_on rcFlora1
wait_popups seat_tip
echo "$shown"
seat_tip "$shown" || fail "no seat tip over the flora mark"
pointer $((ox + 512)) $((oy + 60))
echo "flora tip shown"

echo "== command button tooltip"
# The settings button (index 16) is shown and enabled from the start.
# The box hangs beside the pointer, within a few dozen pixels of it.
near_pointer() {
    echo "$1" | awk -v px=$((px + 1)) -v py="$py" \
        '$1 <= px + 40 && $1 + $3 >= px - 40 && $2 <= py + 40 && $2 + $4 >= py - 40 {ok=1} END {exit !ok}'
}
rest_on rcMainButton16
wait_popups near_pointer
echo "$shown"
near_pointer "$shown" || fail "no tooltip over the settings button"
# Its text, 设置, is written whole: the first inked row of the text is the
# bar across the top of 置 (a font size the system's 宋体 has no bitmaps
# for drew it as a row of dots, and the strokes under it broken).
box=$(echo "$shown" | awk -v px=$((px + 1)) -v py="$py" \
    '$1 <= px + 40 && $1 + $3 >= px - 40 && $2 <= py + 40 && $2 + $4 >= py - 40 {print; exit}')
PYTHONPATH="$root/tests/e2e" python3 - "$DISPLAY" $((ox)) $((oy)) $box "$work/tooltip-text.png" <<'PY' ||
import sys, time
import screenshots
display, ox, oy, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:8])
# Inside the box's body, clear of its rounded corners and its pointer.
left, top, width, height = ox + x + 12, oy + y + 10, w - 24, h - 20
# The box may show before its text is painted: pictures until the text's
# first row holds a whole stroke, or a generous time has passed.
end = time.monotonic() + 10
while True:
    shot = screenshots.grab(display, (width, height, left, top))
    def ink(c, r):
        i = 3 * (r * shot.width + c)
        return max(shot.rgb[i:i + 3]) < 80
    rows = [r for r in range(shot.height) if any(ink(c, r) for c in range(shot.width))]
    best = run = 0
    for c in range(shot.width if rows else 0):
        run = run + 1 if ink(c, rows[0]) else 0
        best = max(best, run)
    if best >= 8 or time.monotonic() > end:
        break
    time.sleep(0.2)
screenshots.write_png(sys.argv[8], shot)
print("tooltip text (%s): %d rows of ink, its first row's longest stroke %d pixels" % (sys.argv[8], len(rows), best))
sys.exit(0 if best >= 8 else 1)
PY
    fail "the tooltip's text is not written whole (picture $work/tooltip-text.png)"
pointer $((ox + 512)) $((oy + 60))
echo "button tooltip shown"

echo "== level-and-records window"
centre_of rcMainButton20
click $((ox + px)) $((oy + py))
e2e_wait_event recv 0x3516B 10 || fail "the upgrade window did not ask for its page"
e2e_wait_event send 0x8003516B 10 || fail "the server did not answer the upgrade page"
upgrade_shown() { echo "$1" | grep -q " 232 236$"; }
wait_popups upgrade_shown || fail "the upgrade window did not show"
echo "$shown" | grep " 232 236$"
# Its close button (198) hides it.
at=$(wintool itemat Kelmora 198 5)
[ -n "$at" ] || fail "no close button on the upgrade window"
click $at
for _ in $(seq 1 30); do
    popups 1 | grep -q " 232 236$" || break
    sleep 0.1
done
popups 1 | grep -q " 232 236$" && fail "the upgrade window did not close"
echo "upgrade window shown and closed"

echo "== own mood from its dialog"
centre_of rcMood3
click $((ox + px)) $((oy + py))
# The mood after the stored one (the user's moods are kept between runs),
# then OK.
pick=$(((own_mood + 1) % 8))
at=$(wintool itemat Kelmora $((1033 + pick)) 20)
[ -n "$at" ] || fail "the set-mood dialog did not open"
click $at
at=$(wintool itemat Kelmora 1 5)
[ -n "$at" ] || fail "no OK button on the set-mood dialog"
click $at
python3 - "$events" "$pick" <<'PY' || fail "the mood picked in the dialog did not reach the table"
import json, sys, time
pick = int(sys.argv[2])
for _ in range(100):
    for line in open(sys.argv[1], encoding="utf-8"):
        e = json.loads(line) if line.strip() else {}
        f = e.get("fields", {})
        if e.get("dir") == "recv" and e.get("id") == 0x3511F and f.get("show") == 1 and f.get("mood") == pick:
            print("picked mood: seat %d id %d" % (f["seat"], f["mood"]))
            sys.exit(0)
    time.sleep(0.1)
sys.exit(1)
PY

# The wild-tile tip's count (shown only while above 0, kept at once) is
# pinned by the counting rule's own test: Wine writes the user's registry
# file when it likes, so a count read from it here may be stale.
e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
