#!/usr/bin/env bash
# The theme-sound chooser of the real client under Wine against the table
# server, with real pointer clicks (XTest): with no platform sound object
# the voice button (182) shows the chooser next to the table; a click on
# its first phrase sends it to the table (0x35120 with the own seat, user
# and the phrase), the server plays it back to the table and the chooser
# closes; the table shows the phrase's tip with its text at the own seat
# for its three seconds; the button shows the chooser again, its switch
# shows its tip when the pointer rests on it, and a second press hides it.
# The chooser shows its scroll bar beside the list.
#   theme_sound_e2e_test.sh <bin dir> [screenshot dir]
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
shots=${2:-$work}
mkdir -p "$shots"

# Pixels of the phrase's light text (0xFFF4B0) in the own seat's phrase tip
# box of a picture of the screen: red lower, green and blue high.
phrase_pixels() {
    local tx ty
    IFS=, read -r tx ty <<<"$(sed -n '/^\[lThemeSoundWnd\]/,/^\[/s/^ptTip3=//p' "$bin/default.thm" | tr -d '\r')"
    convert "$1" -crop "280x30+$((ox + tx))+$((oy + ty))" +repage \
        -fx '(r>0.6 && r<0.8 && g>0.9 && b>0.9) ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info:
}

e2e_display
e2e_platform
user=phraser
fields() { e2e_seat_fields 1 "$user" Phraser; }

click() { e2e_pointer click "$1" "$2"; }
# The screen centre of theme rectangle $1.
centre_of() {
    local l t r b
    IFS=, read -r l t r b <<<"$(e2e_theme "$1")"
    echo $((ox + (l + r) / 2)) $((oy + (t + b) / 2))
}
# The chooser: the frame's shown popup of the chooser's size, "x y" in the
# frame's client area, within $1 seconds; empty when it does not show.
chooser_at() {
    local i line
    for i in $(seq 1 $(($1 * 10))); do
        line=$(wintool popups Kelmora 1 | awk '$3 == 300 && $4 == 320 {print $1, $2; exit}')
        [ -n "$line" ] && { echo "$line"; return 0; }
        sleep 0.1
    done
    return 1
}
chooser_gone() {
    for _ in $(seq 1 30); do
        wintool popups Kelmora 1 | awk '$3 == 300 && $4 == 320 {found=1} END {exit !found}' || return 0
        sleep 0.1
    done
    return 1
}

e2e_server phrases --seed 5 --idle 90
e2e_client Kelmora.exe $(fields)
wintool find Kelmora 90 >/dev/null || fail "no table window"
read -r ox oy <<<"$(wintool where Kelmora 10)"
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"

echo "== the voice button shows the chooser"
read -r bx by <<<"$(centre_of rcMainButton13)"
click "$bx" "$by"
at=$(chooser_at 5) || fail "the chooser did not show"
read -r cx cy <<<"$at"
inner=$(sed -n '/^\[lThemeSoundWnd\]/,/^\[/s/^rcInnerWnd=//p' "$bin/default.thm" | tr -d '\r')
IFS=, read -r il it _ _ <<<"$inner"
[ -n "$il" ] || fail "no list rectangle in the theme"
echo "chooser at $cx,$cy"
[ "$(wintool child ThemeSoundWnd 0 5)" = 1 ] || fail "the chooser's scroll bar is not shown"
import -display "$DISPLAY" -window root "$shots/chooser.png" 2>/dev/null || fail "no picture of the chooser"

echo "== a phrase goes to the table"
# The tip shows for three seconds: its band is read in memory from the
# click on, twenty times a second, until it has shown and gone (a picture
# of the whole screen takes too long on a busy machine to be sure of it);
# the reading with the most text is kept.
IFS=, read -r tx ty <<<"$(sed -n '/^\[lThemeSoundWnd\]/,/^\[/s/^ptTip3=//p' "$bin/default.thm" | tr -d '\r')"
PYTHONPATH="$root/tests/e2e" python3 - "$DISPLAY" $((ox + tx)) $((oy + ty)) "$shots/phrase-tip.png" \
    >"$work/phrase-during" <<'PY' &
import sys, time
import screenshots
display, x, y, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
best, best_pic = 0, None
end = time.monotonic() + 40
while time.monotonic() < end:
    pic = screenshots.grab(display, (280, 30, x, y))
    raw = pic.rgb
    n = sum(1 for i in range(0, len(raw) - 2, 3) if 153 < raw[i] < 204 and raw[i + 1] > 229 and raw[i + 2] > 229)
    if n > best:
        best, best_pic = n, pic
    if best > 30 and n == 0:
        break
    time.sleep(0.05)
if best_pic is not None:
    screenshots.write_png(out, best_pic)
print(best)
PY
pictures=$!
click $((ox + cx + il + 30)) $((oy + cy + it + 8))
e2e_wait_event recv 0x35120 10 || fail "the clicked phrase was not sent"
e2e_wait_event send 0x35120 10 || fail "the server did not play the phrase back"
python3 - "$events" "$user" <<'PY' || fail "the phrase message is not the own seat's first phrase"
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line) if line.strip() else {}
    if e.get("dir") == "recv" and e.get("id") == 0x35120:
        f = e["fields"]
        print("phrase: seat %d user %s phrase %d" % (f["seat"], f["user"], f["phrase"]))
        sys.exit(0 if f["seat"] == 0 and f["user"] == sys.argv[2] and f["phrase"] == 10001 else 1)
sys.exit(1)
PY
chooser_gone || fail "the chooser stayed after the click"
wait "$pictures"
during=$(cat "$work/phrase-during")
# Pictures until the tip has gone.
e2e_until_faded 8 "$shots/phrase-tip-gone.png" phrase_pixels "$during" 30
after=$faded_after
echo "phrase text pixels: $during in its tip, ${after:-none} after (phrase-tip-gone.png)"
[ -n "$after" ] || fail "no picture after the tip"
[ "$during" -gt $((after + 30)) ] ||
    fail "no phrase text at the own seat ($during pixels in its tip, $after in $shots/phrase-tip-gone.png)"

echo "== the button toggles it; its switch has a tip"
click "$bx" "$by"
chooser_at 5 >/dev/null || fail "the chooser did not show again"
at=$(wintool itemat Kelmora 148 5)
[ -n "$at" ] || fail "no switch on the chooser"
read -r sx sy <<<"$at"
e2e_pointer move "$sx" "$sy"
sleep 0.2
e2e_pointer move $((sx + 1)) "$sy"
# The tip box: a popup other than the chooser within a few dozen pixels.
tip_shown() {
    wintool popups Kelmora 1 | awk -v px=$((sx + 1 - ox)) -v py=$((sy - oy)) \
        '!($3 == 300 && $4 == 320) && $1 <= px + 40 && $1 + $3 >= px - 40 && $2 <= py + 40 && $2 + $4 >= py - 40 {ok=1} END {exit !ok}'
}
# A tip hides again after a while, and each look is a Wine program's start:
# on a busy machine the pointer moves again after each look that missed it.
shown=0
for i in $(seq 1 10); do
    tip_shown && { shown=1; break; }
    e2e_pointer move $((sx + i % 2)) "$sy"
    sleep 0.5
done
[ "$shown" = 1 ] || fail "no tip over the chooser's switch"
echo "switch tip shown"
click "$bx" "$by"
chooser_gone || fail "a second press did not hide the chooser"

e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
