#!/usr/bin/env bash
# The platform's notices under Wine: once the table is set up the server
# tells of a seat gone offline and back, and both notices float up over the
# table in yellow, then go. Then, at a second table, a charge notice with a
# picture: the dialog shows the picture beside its code input, no server
# message is read under it, and the code typed there with real keys goes
# back to the server with OK.
#   notices_e2e_test.sh <bin dir> [picture dir]
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
shots=${2:-$work}
mkdir -p "$shots"

e2e_display
e2e_platform

# The frame's place is read once, as the table comes up: it does not move.
frame_x="" frame_y=""
yellow_pixels() { e2e_notice_pixels "$1" "$frame_x" "$frame_y"; }

e2e_server notices --trustee --seed 5 --idle 60 --notices
e2e_mark_log
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 60 >/dev/null || fail "no table window"
read -r frame_x frame_y < <(wintool where Kelmora 5 | tr -d '\r')
[ -n "$frame_y" ] || fail "the table window has no place on the screen"

echo "== the platform's notices float over the table"
e2e_wait_event send 0x22A 30 || fail "the server sent no seat notices"
# A loaded machine may read the notices many seconds after they were sent:
# the client logs when the first starts to float.
floats_up() { e2e_client_log | grep -q 'floats up'; }
e2e_until 30 floats_up || fail "the client's log tells of no notice floating up (Kelmora.log)"
# Each floats for 7 s, the second once the first is clear of the start:
# pictures across that life, then the one with the most notice pixels is
# kept.
tries=()
end=$((SECONDS + 10))
while [ $SECONDS -lt $end ]; do
    try="$shots/float-try-${#tries[@]}.png"
    import -display "$DISPLAY" -window root "$try" 2>/dev/null && tries+=("$try")
    sleep 0.4
done
[ ${#tries[@]} -gt 0 ] || fail "no picture of the notices"
during=-1
for try in "${tries[@]}"; do
    n=$(yellow_pixels "$try")
    if [ "$n" -gt "$during" ]; then
        during=$n
        cp "$try" "$shots/float-notice.png"
    fi
done
rm -f "${tries[@]}"
# Then pictures until the notices have floated off.
e2e_until_faded 15 "$shots/float-notice-gone.png" yellow_pixels "$during" 500
after=$faded_after
echo "notice pixels: $during while floating (float-notice.png), ${after:-none} after (float-notice-gone.png)"
[ -n "$after" ] || fail "no picture after the notices"
[ "$during" -gt $((after + 500)) ] ||
    fail "no floating notice over the table ($during notice pixels in $shots/float-notice.png, $after in $shots/float-notice-gone.png)"

e2e_close_client
e2e_no_process
e2e_stop_server

echo "== a charge notice asks for the code in its picture"
e2e_server charge --trustee --seed 5 --idle 60 --charge
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 60 >/dev/null || fail "no table window"
e2e_wait_event send 0x241 30 || fail "the server sent no charge notice"
[ -n "$(wintool holding 1028 20)" ] || fail "the charge dialog did not show"
read -r cx cy cw ch <<<"$(wintool childrect '#1028' 1028 5)"
read -r dx dy <<<"$(wintool where '#1028' 5)"
[ -n "$ch" ] && [ -n "$dy" ] || fail "no code input on the charge dialog"
# The server's picture is pure blue, 40 x 16, drawn 3 pixels right of the
# code input and level with its top; on a busy machine the dialog may take
# a few seconds to paint.
sample() {
    convert "$shots/charge-notice.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
inside=""
charge_painted() {
    import -display "$DISPLAY" -window root "$shots/charge-notice.png" 2>/dev/null || return 1
    inside=$(sample $((dx + cx + cw + 3 + 20)) $((dy + cy + 2)))
    [ "$inside" = "0,0,255" ]
}
e2e_until 10 charge_painted
echo "charge picture: $inside"
[ "$inside" = "0,0,255" ] || fail "no charge picture right of the code input ($inside in $shots/charge-notice.png)"
[ "$(sample $((dx + cx + cw + 1)) $((dy + cy + 2)))" != "0,0,255" ] ||
    fail "the charge picture starts too far left ($shots/charge-notice.png)"
wintool type '#1028' $((cx + 6)) $((cy + ch / 2)) 'AB12' || fail "could not type the code"
# The dialog holds the table's messages back, as the frame's boxes do: the
# hand is dealt only once it is answered. Held, the client reads nothing and
# the server waits on its ready, so no event shows the hold at work: a fixed
# wait, longer than a deal takes, is the only judge here.
sleep 2
e2e_wait_event recv 0x80035112 0.2 && fail "the hand was dealt under the charge dialog"
at=$(wintool itemat Kelmora 1 5)
[ -n "$at" ] || fail "no OK button on the charge dialog"
# A click a busy machine lost is given again while the dialog is still up.
answered=0
for _ in 1 2 3; do
    e2e_pointer click $at
    e2e_wait_event recv 0x242 8 && { answered=1; break; }
    [ -n "$(wintool holding 1028 0)" ] || break
done
[ "$answered" = 1 ] || fail "the charge dialog did not answer"
python3 - "$events" <<'PY' || fail "the charge answer does not carry the typed code"
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line) if line.strip() else {}
    if e.get("dir") == "recv" and e.get("id") == 0x242:
        print("charge answer: %s" % e["hex"])
        sys.exit(0 if e["hex"] == b"AB12\0".hex() else 1)
sys.exit(1)
PY
for _ in $(seq 1 30); do
    [ -z "$(wintool holding 1028 0)" ] && break
    sleep 0.1
done
[ -z "$(wintool holding 1028 0)" ] || fail "the charge dialog stayed open after OK"
e2e_wait_event recv 0x80035112 60 || fail "the table did not go on after the charge dialog"

e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
