#!/usr/bin/env bash
# The platform's hosted controls in the real client under Wine, against the
# table server and its chat server:
# - with the stand-in controls registered, a line typed into the chat pane
#   (real keys) reaches the chat server, whose answer comes back to the
#   pane; a "^^" chat command reaches the table server, which answers it;
#   the advert control opens its logo page and plays the table's advert,
#   and the seats get avatar hosts;
# - with the controls unregistered, the client still plays a hand.
#   chat_e2e_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

calls="$work/controls.log"
export KEL_STANDIN_LOG="Z:${calls//\//\\}"
chat_id='{7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A01}'
avatar_id='{7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A02}'
advert_id='{7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A03}'

# Waits up to $2 seconds for a line of the controls' log matching $1.
wait_call() {
    for _ in $(seq 1 $(($2 * 10))); do
        [ -f "$calls" ] && iconv -f GBK -t UTF-8 "$calls" 2>/dev/null | grep -q -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

e2e_display
e2e_platform

echo "== chat, advert and avatars with the controls registered"
e2e_server chat --chat --advert --seed 5 --idle 90
chat_port=""
for _ in $(seq 1 50); do
    chat_port=$(sed -n 's/^chat on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/server.out")
    [ -n "$chat_port" ] && break
    sleep 0.1
done
[ -n "$chat_port" ] || fail "the chat server did not start"
e2e_client Kelmora.exe 1 alice Alice text 0 game 127.0.0.1 "$port" "$token" 127.0.0.1 "$chat_port" chat 0
wintool find Kelmora 90 >/dev/null || fail "no table window"
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"

wait_call "$advert_id 13(1,0,'.*\\\\Logo\\\\Logo.bmp')" 10 || fail "the advert control never opened its logo page"
wait_call "$advert_id 9(7,'http://ads.example/table.htm','','牌桌广告',2,1)" 10 ||
    fail "the table's advert did not reach the advert control"
wait_call "$avatar_id 8(&,116)" 10 || fail "no avatar host was given its player"
wait_call "$chat_id 35()" 10 || fail "the chat control was never connected"

# The chat pane from the theme; its input line runs along its bottom.
IFS=, read -r cl ct cr cb <<<"$(e2e_theme rcChatDlg)"
wintool type Kelmora $((cl + 16)) $((cb - 8)) 'hello\n' || fail "could not type into the chat pane"
wait_call "$chat_id 52(4,'hello')" 10 || fail "the typed line did not go to the chat server"
# The own line shows in the own seat's bubble, which keeps off the pane.
bubbles=$(wintool popups Kelmora 10)
[ -n "$bubbles" ] || fail "the typed line showed in no bubble"
while read -r px py pw ph; do
    [ "$px" -lt "$cr" ] && [ "$cl" -lt $((px + pw)) ] && [ "$py" -lt "$cb" ] && [ "$ct" -lt $((py + ph)) ] &&
        fail "a bubble ($px $py $pw $ph) covers the chat pane"
done <<<"$bubbles"
for _ in $(seq 1 50); do
    grep -q '^chat heard: hello$' "$work/server.out" && break
    sleep 0.1
done
grep -q '^chat heard: hello$' "$work/server.out" || fail "the chat server never heard the line"
wait_call "$chat_id 77(&'\[.*\]：收到 hello')" 10 || fail "the chat server's answer did not reach the pane"
echo "chat line typed, relayed and answered"
# The pane has room for the answer, its speaker's name whole, beside the
# list of names: the lines' ground (the stand-in's) and the list's white,
# in a picture.
read -r ox oy <<<"$(wintool where Kelmora 10)"
PYTHONPATH="$root/tests/e2e" python3 - "$DISPLAY" "$work/chat.png" $((ox + cl)) $((oy + ct)) $((cr - cl)) $((cb - ct)) <<'PY' ||
import sys, time
import screenshots
from xpointer import WAIT_SCALE
display, shot, x, y, w, h = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:])
def longest(pixels, colour):
    best = run = 0
    for p in pixels:
        run = run + 1 if p == colour else 0
        best = max(best, run)
    return best
# The pane may show before its lines and names are painted: pictures until
# they are, or a generous time has passed.
end = time.monotonic() + 10 * WAIT_SCALE
while True:
    screenshots.screenshot(display, shot)
    # The rows above the input line, which runs white along the bottom.
    rows = [screenshots.row(shot, x, y + k, w) for k in range(h - 24)]
    lines = max(longest(r, (0xF4, 0xF8, 0xFC)) for r in rows)
    tall = sum(1 for r in rows if longest(r, (0xF4, 0xF8, 0xFC)) >= 20)
    names = max(longest(r, (255, 255, 255)) for r in rows)
    ok = lines >= 90 and tall >= 40 and names >= 56
    if ok or time.monotonic() > end:
        break
    time.sleep(0.3)
print("chat pane: lines %d px wide and %d px tall, names %d px wide" % (lines, tall, names))
sys.exit(0 if ok else 1)
PY
    fail "the chat pane is too small for a line and a name (picture $work/chat.png)"

# Command -100 lists the table's users in the chat control afresh: the
# list emptied, then each seated player's name with its seat.
wintool command Kelmora -100 || fail "could not send the frame command -100"
wait_call "$chat_id 44()" 10 || fail "command -100 did not empty the chat control's user list"
wait_call "$chat_id 66('alice',[0-3])" 10 || fail "command -100 did not give the chat control the own name and seat"
echo "chat users refreshed"

wintool type Kelmora $((cl + 16)) $((cb - 8)) '^^top\n' || fail "could not type into the chat pane"
e2e_wait_event recv 0x35140 10 || fail "the chat command did not reach the table server"
e2e_wait_event send 0x80035140 10 || fail "the table server did not answer the chat command"
echo "chat command answered"

e2e_close_client
e2e_no_process
e2e_stop_server

echo "== a hand without the platform's controls"
KEL_WITHOUT_CONTROLS=1 "$root/tools/kel-platform-setup" "$bin" || fail "platform setup without the controls"
rm -f "$calls"
e2e_server plain --trustee --seed 5 --idle 60
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 90 >/dev/null || fail "no table window without the controls"
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement without the controls"
e2e_wait_event send 0x35116 30 || fail "no discard in the hand without the controls"
[ -s "$calls" ] && fail "a control was called though none is registered"
e2e_close_client
e2e_no_process
e2e_stop_server
"$root/tools/kel-platform-setup" "$bin" || fail "platform setup"
echo "PASS"
